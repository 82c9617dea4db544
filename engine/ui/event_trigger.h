/*
 * Forwards UI events to listeners kept as data on the component. Each handler override passes its
 * event to Fire with the matching kind, and Fire invokes the callbacks of the entries stored for
 * that kind; On finds or adds the entry to listen to.
 */
#pragma once
// EventTrigger: listeners per UI event kind on one object, for objects that have no
// handler code of their own.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5,
    Drop = 6, Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11,
    InitializePotentialDrag = 12, BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16,
};

// Implementing the interfaces is enough to count as a handler, so while enabled this component
// takes these events even with no entry for them, and the search for a handler does not go on to
// the parents.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IBeginDragHandler,
                     public IDragHandler, public IEndDragHandler, public ISelectHandler, public IDeselectHandler,
                     public ISubmitHandler, public ICancelHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Listeners get the base type. For the pointer and drag kinds the object behind it is a
        // PointerEventData.
        UiEvent<BaseEventData&> callback;
    };
    // May hold several entries of one kind: Fire invokes them all in order, while On returns the
    // first. References from On point into this vector, so adding an entry can invalidate them.
    std::vector<Entry> triggers;

    // The entry for a kind, added when there is none.
    UiEvent<BaseEventData&>& On(EventTriggerType type);

    // The event goes on by reference, so a listener's Use() is seen by the sender.
    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnSelect(BaseEventData& e) override { Fire(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Fire(EventTriggerType::Deselect, e); }
    void OnSubmit(BaseEventData& e) override { Fire(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Fire(EventTriggerType::Cancel, e); }

private:
    void Fire(EventTriggerType type, BaseEventData& e);
};

}  // namespace engine
