#pragma once

#include "core/Core.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

namespace tf {

// A scroll list that glides to put a chosen item in the middle of its
// visible window.
class CenterScrollItems : public Behaviour {
public:
    TF_COMPONENT(CenterScrollItems, Behaviour)

    Ref<RectTransform> maskTransform;  // the visible window
    Ref<ScrollRect> mScrollRect;
    Ref<RectTransform> mScrollTransform;
    Ref<RectTransform> mContent;
    bool ChangePosition = false;  // a glide is under way
    Vector2 newNormalizedPosition{0, 0};
    float Dist = 0;  // last horizontal remainder x 1000

    static inline Ref<CenterScrollItems> ins;

    void Awake() override;
    void Update() override;
    void CenterOnItem(RectTransform* target);

private:
    Vector2 CentreInView(RectTransform& rect) const;
};

}  // namespace tf
