/*
 * Puts the inspector panel and the recording marker over the game through one overlay object,
 * which holds the model, the panel and a private ImGui context. Window events reach Feed, which
 * writes them into that context's input state; the next Draw lets the widgets act on them and
 * notes whether the pointer is over the panel or a text is being edited. Withholds reads those
 * notes to decide what the game does not get. Inspector's static functions keep no state of their
 * own. ImGui's current context is global, so Feed and Draw put the previous one back before they
 * return.
 */
#include "inspector/Inspector.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "input/Input.h"
#include "inspector/InspectorPanel.h"
#include "render/GlContext.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "uidraw/ImGuiFrame.h"

namespace tf {
namespace {

constexpr float kFontSize = 16;

// The panel and the recording marker, drawn over everything else with an
// ImGui context of their own (the game's UI uses ImGui's drawing only).
class InspectorOverlay final : public RenderOverlay {
public:
    int Order() const override { return 200; }
    void Draw(int width, int height) override;
    void Feed(const SDL_Event& e);
    // Follows the window's events from now on, once there is a window.
    void Listen() {
        if (handler_ < 0 && Window::Instance()) {
            handler_ = Window::AddEventHandler([this](const SDL_Event& e) { Feed(e); });
        }
    }

    bool open = false;
    bool marker = false;
    bool pointerOverPanel = false;
    bool typing = false;
    bool closeWhilePaused = false;
    InspectorModel model;
    const InspectorPanel& panel() const { return panel_; }

private:
    void EnsureContext();
    bool Ready();
    void DrawMarker(ImDrawList& list, float width);

    ImGuiContext* imgui_ = nullptr;
    // The GL context the ImGui backend was started in; null while there is no backend. The ImGui
    // context above outlives a change of GL context, the backend does not.
    SDL_GLContext gl_ = nullptr;
    bool failed_ = false;
    int handler_ = -1;
    InspectorPanel panel_{model};
};

// The first call creates the overlay and adds it to the renderer; the static local makes sure that
// happens once.
InspectorOverlay& Overlay() {
    // Never destroyed, like the UI's overlay: it may draw until the last frame.
    static InspectorOverlay* overlay = [] {
        auto* o = std::make_unique<InspectorOverlay>().release();
        Renderer::AddOverlay(o);
        return o;
    }();
    return *overlay;
}

void InspectorOverlay::EnsureContext() {
    if (!imgui_) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        imgui_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(imgui_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // KeyMap holds indices into KeysDown. Feed fills KeysDown by SDL scancode, so the entries
        // here must be scancodes too, not keycodes.
        io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
        io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
        io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
        io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
        io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
        io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
        io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
        io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
        io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
        io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
        io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
        io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
        io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
        io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
        io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
        io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
        ImGui::StyleColorsDark();
        // The game's own font where it is installed, ImGui's otherwise.
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::error_code ec;
        // The error code keeps exists from throwing; a path that cannot be checked counts as
        // missing. A file that is there but will not load also ends in the default font.
        if (!std::filesystem::exists(font, ec) || !io.Fonts->AddFontFromFileTTF(font, kFontSize)) {
            io.Fonts->AddFontDefault();
        }
        ImGui::SetCurrentContext(previous);
    }
}

// Leaves the overlay's ImGui context current whether it returns true or false; Draw restores the
// previous one in both cases.
bool InspectorOverlay::Ready() {
    EnsureContext();
    Listen();
    ImGui::SetCurrentContext(imgui_);
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (gl_ && gl_ != current) {
        // The context the backend was made in is gone; start again in this one.
        DropLostImGuiBackend();
        gl_ = nullptr;
    }
    if (!gl_ && !failed_) {
        if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
            failed_ = true;
            Log::Error("inspector: the ImGui OpenGL backend did not start; the panel is not drawn");
        } else {
            gl_ = current;
        }
    }
    return gl_ != nullptr;
}

void InspectorOverlay::Feed(const SDL_Event& e) {
    EnsureContext();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL counts left, middle, right as 1, 2, 3 and ImGui counts left, right, middle as 0,
            // 1, 2: the right button goes from 3 to 1 and the middle one keeps its 2. Other
            // buttons are ignored.
            if (e.button.button >= 1 && e.button.button <= 3) {
                int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : 2;
                io.MouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
                io.MousePos =
                    ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            // Several wheel events may come between two frames, so they add up; Draw clears the
            // sum once the widgets have used it.
            io.MouseWheel += static_cast<float>(e.wheel.y);
            break;
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int s = e.key.keysym.scancode;
            // No frame runs while paused, so the game would not see F2 to close the panel.
            if (e.type == SDL_KEYDOWN && s == SDL_SCANCODE_F2 && !e.key.repeat && model.paused) {
                closeWhilePaused = true;
            }
            if (s >= 0 && s < IM_ARRAYSIZE(io.KeysDown)) {
                io.KeysDown[s] = e.type == SDL_KEYDOWN;
            }
            SDL_Keymod mod = SDL_GetModState();
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            break;
        }
        default:
            break;
    }
    ImGui::SetCurrentContext(previous);
}

void InspectorOverlay::DrawMarker(ImDrawList& list, float width) {
    // Top centre: the game's own buttons sit in the corners.
    ImVec2 centre(width / 2 - 18, 26);
    // At width 800 the dot sits at x 382 and the box runs from 366 to 434, centred on 400 with
    // room for the text to the right of the dot.
    list.AddRectFilled(ImVec2(centre.x - 16, centre.y - 14), ImVec2(centre.x + 52, centre.y + 14),
                       IM_COL32(0, 0, 0, 150), 6.f);
    list.AddCircleFilled(centre, 7.f, IM_COL32(230, 40, 40, 255));
    list.AddText(ImVec2(centre.x + 14, centre.y - 7), IM_COL32(255, 255, 255, 255), "REC");
}

void InspectorOverlay::Draw(int width, int height) {
    if ((!open && !marker) || !GlContext::Available() || width <= 0 || height <= 0) {
        // With nothing drawn there is no panel to hover or type in; a value left over would make
        // Withholds keep the wheel or the keys from the game.
        pointerOverPanel = typing = false;
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    if (!Ready()) {
        ImGui::SetCurrentContext(previous);
        return;
    }
    StartImGuiFrame(width, height);
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList& fg = *ImGui::GetForegroundDrawList();
    if (open) {
        // The outline goes on the background list and the marker on the foreground list, so the
        // panel's window covers the first and lies under the second.
        panel_.DrawOutline(*ImGui::GetBackgroundDrawList(), static_cast<float>(height));
        panel_.Draw(static_cast<float>(width), static_cast<float>(height));
    }
    if (marker) {
        DrawMarker(fg, static_cast<float>(width));
    }
    pointerOverPanel = open && ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow);
    typing = open && io.WantTextInput;
    io.MouseWheel = 0;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

}  // namespace

bool Inspector::open() {
    return Overlay().open;
}

void Inspector::SetOpen(bool open) {
    Overlay().open = open;
    if (open) {
        Overlay().Listen();
    }
    if (!open) {
        // A closed panel offers no way to resume, so closing it also lets the game run.
        Overlay().model.paused = false;
    }
}

InspectorModel& Inspector::model() {
    return Overlay().model;
}

void Inspector::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::F2)) {
        SetOpen(!open());
        Log::Info(std::string("inspector: ") + (open() ? "open" : "closed"));
    }
}

bool Inspector::HoldsFrame() {
    // exchange reads and clears the request, so one F2 press closes the panel once. Closing ends
    // the pause, and this same call then answers false and lets the frame run.
    if (std::exchange(Overlay().closeWhilePaused, false)) {
        SetOpen(false);
        Log::Info("inspector: closed");
    }
    // The order matters: a closed panel neither holds a frame nor uses up a pending step.
    return open() && Overlay().model.HoldsFrame();
}

void Inspector::DrawPaused(int width, int height) {
    Renderer::DrawScreen(width, height);
}

void Inspector::SetRecordingMarker(bool shown) {
    Overlay().marker = shown;
}

bool Inspector::recordingMarker() {
    return Overlay().marker;
}

bool Inspector::Withholds(const SDL_Event& e) {
    const InspectorOverlay& o = Overlay();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            return o.open &&
                   o.panel().Covers(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION:
            return o.open &&
                   o.panel().Covers(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        case SDL_MOUSEWHEEL:
            return o.pointerOverPanel;
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_F2) {
                // While paused the press is kept from the game, where HandleKeys could otherwise
                // see it after the panel has closed and open it again.
                return o.open && o.model.paused;  // closes the panel itself (see Feed)
            }
            return o.typing;
        case SDL_TEXTINPUT:
            return o.typing;
        default:
            return false;  // letting go always reaches the game: nothing stays held
    }
}

}  // namespace tf
