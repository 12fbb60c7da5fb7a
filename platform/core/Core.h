#pragma once

// Everything game code needs from the engine core, in one include.
#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/Engine.h"
#include "core/EngineStatics.h"
#include "core/GameObject.h"
#include "core/Gui.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Random.h"
#include "core/Reflection.h"
#include "core/Switches.h"
#include "core/Time.h"
#include "core/Transform.h"
