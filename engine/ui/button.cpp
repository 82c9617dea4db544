/*
 * Left clicks and submits both go through Press, so the same checks guard either route to onClick.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
