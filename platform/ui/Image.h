#pragma once

#include "core/Reflection.h"
#include "ui/Graphic.h"
#include "ui/Sprite.h"

namespace tf {

enum class ImageType { Simple, Sliced, Tiled, Filled };
TF_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
TF_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

// A sprite drawn in the element's rectangle, tinted by color; without a
// sprite, a plain rectangle of that colour. A Filled image shows the part
// fillAmount of it (health bars, the loading bar): Horizontal fills from the
// left (fillOrigin 0) or right (1), Vertical from the bottom (0) or top (1),
// the radial methods sweep from fillOrigin, clockwise or not.
class Image : public Graphic {
public:
    TF_COMPONENT(Image, Graphic)

    Ref<Sprite> sprite;
    // Set at run time by a button's sprite-swap look; drawn in place of sprite.
    Ref<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;  // "imageType" in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float value);

    Sprite* activeSprite() const;
    // Sizes the element to the sprite's pixels.
    void SetNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace tf
