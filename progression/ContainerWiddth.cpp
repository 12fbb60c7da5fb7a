/*
 * Sets the container's width once, a second after Start, from the width Child has by then. Start
 * must find the container before it launches the coroutine that uses it.
 */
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
    TF_FIELD(t, Child);
    TF_FIELD(t, rect);
}
TF_REGISTER(ContainerWiddth)

}  // namespace tf
