#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

class Canvas;
class RectTransform;

// Something a canvas draws in its element's rectangle: an image or a text.
// The renderer draws color × tint (× the canvas groups' alpha). color is the
// element's own colour from the scene or game code; tint belongs to the
// widget that drives the graphic at run time (a button's state colours, a
// toggle's checkmark) and is left white otherwise.
class Graphic : public Behaviour {
public:
    TF_COMPONENT(Graphic, Behaviour)

    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer presses
    bool maskable = true;       // clipped by masks above it
    Color tint = Color::white();

    Color DrawColor() const;
    RectTransform* rectTransform() const;
    // The root canvas the graphic is drawn on, if any.
    Canvas* canvas() const;

protected:
    Graphic() = default;
};

Color Multiply(Color a, Color b);

}  // namespace tf
