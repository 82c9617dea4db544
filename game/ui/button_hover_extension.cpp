/*
 * Gives a menu button its sounds and highlight. Pointer movement only selects the button; the
 * hover sound and the animation hang on OnSelect, so keyboard and pad selection get them too. Each
 * component is looked up once in Awake and may be absent.
 */
#include "game/ui/button_hover_extension.h"

#include "engine/input/input.h"
#include "game/audio/music_emiter.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void ButtonHoverExtension::Awake() {
    selectable = GetComponent<engine::Selectable>();
    animator = GetComponentInChildren<engine::Animator>();
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) {
        // The listener holds a Ref rather than a bare this, and does nothing once the Ref is
        // empty.
        engine::Ref<ButtonHoverExtension> self(this);
        b->onClick.AddListener([self] {
            if (ButtonHoverExtension* h = self.get()) h->PlayClickSound();
        });
    }
}

void ButtonHoverExtension::OnPointerEnter(engine::PointerEventData&) {
    // Both axes at zero mean that the button came under a resting pointer, for example when a menu
    // opened, so the selection stays where it was.
    if (engine::Input::GetAxis("Mouse X") == 0 && engine::Input::GetAxis("Mouse Y") == 0) return;
    if (engine::Selectable* s = selectable.get()) s->Select();
}

void ButtonHoverExtension::OnSelect(engine::BaseEventData&) {
    // The title selects its first button while the game boots: no sound for that one.
    if (!ReadinessGate::isBootingUp()) MusicEmiter::HoverStatic();
    if (engine::Animator* a = animator.get()) a->SetTrigger("Highlighted");
}

void ButtonHoverExtension::OnDeselect(engine::BaseEventData&) {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Normal");
}

void ButtonHoverExtension::PlayClickSound() {
    // An empty clickSound makes the button silent.
    if (!clickSound.empty()) MusicEmiter::PlaySfxStatic(clickSound.c_str());
}

}  // namespace tavlin
