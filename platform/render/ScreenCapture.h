#pragma once

#include <memory>
#include <string>

#include "render/Texture2D.h"

namespace tf {

// The picture the screen shows now (the drawing camera's view and every
// overlay), drawn off-screen at Screen::width x Screen::height and read
// back as RGB. Makes an off-screen GL context when there is none. Null with
// the reason in error when no context can be had.
std::unique_ptr<Texture2D> CaptureScreen(std::string& error);

}  // namespace tf
