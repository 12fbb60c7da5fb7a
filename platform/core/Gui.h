#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Asset.h"
#include "core/Math.h"
#include "core/Reflection.h"

namespace tf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

TF_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

struct GuiStyle {
    TF_RECORD(GuiStyle)
    int fontSize = 14;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
};

struct GuiCommand {
    enum class Kind { Label, Texture } kind = Kind::Label;
    Rect rect;  // screen pixels, origin top left
    std::string text;
    GuiStyle style;
    Ref<Texture> texture;
};

// The immediate-mode pass: components draw in OnGUI(Gui&), the engine keeps
// the frame's commands and the renderer draws them over everything else.
class Gui {
public:
    void Label(Rect rect, std::string_view text, const GuiStyle& style = {});
    void DrawTexture(Rect rect, const Ref<Texture>& texture);
    const std::vector<GuiCommand>& Commands() const { return commands_; }
    void Clear() { commands_.clear(); }

private:
    std::vector<GuiCommand> commands_;
};

// The output surface in pixels. The host writes it; headless runs use the
// reference size 1920x1080.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static inline int sleepTimeout = -2;  // -1 never sleep, -2 system setting
    static inline bool fullScreen = false;
    static inline std::string orientation = "LandscapeLeft";
};

}  // namespace tf
