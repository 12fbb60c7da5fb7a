#include "progression/ContainerWiddth.h"

namespace tf {

void ContainerWiddth::Start() {
    rect = GetComponent<RectTransform>();
    StartCoroutine(Widen());
}

Coroutine ContainerWiddth::Widen() {
    co_await WaitForSeconds(1);
    if (!rect || !Child) {
        co_return;
    }
    // The height stays as it is.
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, Child->rect().width + kMargin);
}

void ContainerWiddth::Reflect(TypeBuilder<ContainerWiddth>& t) {
    t.Field("Child", &ContainerWiddth::Child);
    t.Field("rect", &ContainerWiddth::rect);
}
TF_REGISTER(ContainerWiddth)

}  // namespace tf
