#pragma once

namespace tf {

// Starts a Dear ImGui frame in the current ImGui context for a surface of
// width x height pixels, with the OpenGL backend of that context (already
// started) and the frame's real time.
void StartImGuiFrame(int width, int height);

// Forgets the current context's OpenGL backend after the GL context it was
// made in went away (its objects went with it), so it can start again.
void DropLostImGuiBackend();

}  // namespace tf
