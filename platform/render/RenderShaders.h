#pragma once

#include <string>
#include <vector>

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

// One program the renderer builds: its name and the sources of its two stages.
struct Program {
    const char* name;
    std::string vertex;
    std::string fragment;
};
// Every program the renderer builds, so each can be checked on its own.
std::vector<Program> Programs();

}  // namespace tf::RenderShaders
