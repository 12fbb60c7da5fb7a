#pragma once

#include <string>

namespace tf::RenderShaders {

// Shader sources in the subset GLSL 330 core shares with GLSL 300 es: a port
// swaps the version line for "#version 300 es" plus a float precision line.
std::string LitVertex();
std::string LitFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string WaterVertex();
std::string WaterFragment();
std::string LineVertex();
std::string LineFragment();

}  // namespace tf::RenderShaders
