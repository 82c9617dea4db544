#pragma once
// ButtonHoverExtension: the hover and click sounds of a menu button and its highlight
// animation. A pointer resting over a button does not take the selection from the keys: the
// pointer selects only in a frame the mouse moved.
#include <string>

#include "engine/animation/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace tavlin {

class ButtonHoverExtension : public engine::Behaviour,
                             public engine::IPointerEnterHandler,
                             public engine::ISelectHandler,
                             public engine::IDeselectHandler {
public:
    std::string clickSound = "Play_menu_button_click_confirm";

    template <class V> void Fields(V& v) { v("clickSound", clickSound); }

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnDeselect(engine::BaseEventData& e) override;
    void PlayClickSound();

    engine::Ref<engine::Selectable> selectable;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> button;
};

}  // namespace tavlin
