/*
 * Sets up the current Dear ImGui context for each frame and clears its renderer state after a lost
 * GL context.
 */
#include "uidraw/ImGuiFrame.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>

#include "core/Time.h"

namespace tf {

void StartImGuiFrame(int width, int height) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui requires a positive time step, so a zero one is raised to a tiny value.
    io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void DropLostImGuiBackend() {
    ImGuiIO& io = ImGui::GetIO();
    // The backend's init asserts that this pointer is null.
    io.BackendRendererUserData = nullptr;
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    io.Fonts->SetTexID(nullptr);
}

}  // namespace tf
