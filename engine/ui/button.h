#pragma once
// Button: calls its onClick listeners when clicked or submitted while interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    // What a click or submit does: the listeners, when active and interactable.
    void Press();
};

}  // namespace engine
