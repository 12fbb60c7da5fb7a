/*
 * Queues GUI draw requests rather than drawing them: Label and DrawTexture copy their arguments
 * into commands appended to one list, which keeps call order. The style's fields are also
 * registered for reflection here.
 */
#include "core/Gui.h"

namespace tf {

void GuiStyle::Reflect(TypeBuilder<GuiStyle>& t) {
    TF_FIELD(t, fontSize);
    TF_FIELD(t, textColor);
    TF_FIELD(t, alignment);
    TF_FIELD(t, bold);
}

void Gui::Label(Rect rect, std::string_view text, const GuiStyle& style) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = rect;
    c.text = std::string(text);
    c.style = style;
    commands_.push_back(std::move(c));
}

void Gui::DrawTexture(Rect rect, const Ref<Texture>& texture) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = rect;
    c.texture = texture;
    commands_.push_back(std::move(c));
}

}  // namespace tf

TF_REGISTER_RECORD(tf::GuiStyle)
