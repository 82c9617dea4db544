#pragma once
// OnBehaviourHandler: relays the engine's and the UI's per-object calls as events, so another
// component can react to clicks, drags, contacts and destruction of an object it does not own.
// The engine reports no 3D trigger contacts and no particle collisions, so TriggerEntered,
// TriggerExited, TriggerStaying and OnParticleCollisionEvent are raised only by whoever owns
// such a report.
#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Collider3D;
}

namespace tavlin {

class OnBehaviourHandler : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerClickHandler,
                           public engine::IDragHandler,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
public:
    using Pointer = engine::PointerEventData&;

    engine::Event<engine::GameObject*> MouseUpTriggered;
    engine::Event<engine::GameObject*> MouseDownTriggered;
    engine::Event<engine::Collider2D*> Trigger2DEntered;
    engine::Event<engine::Collider2D*> Trigger2DExited;
    engine::Event<engine::Collider3D*> TriggerEntered;
    engine::Event<engine::Collider3D*> TriggerExited;
    engine::Event<engine::Collider3D*> TriggerStaying;
    engine::Event<engine::GameObject*> Destroying;
    engine::Event<Pointer> PointerEntered;
    engine::Event<Pointer> PointerExited;
    engine::Event<Pointer> PointerClicked;
    engine::Event<engine::GameObject*> Updating;
    engine::Event<Pointer, engine::GameObject*> DragUpdated;
    engine::Event<Pointer, engine::GameObject*> DragBegan;
    engine::Event<Pointer, engine::GameObject*> DragEnded;
    engine::Event<engine::GameObject*> OnParticleCollisionEvent;

    void OnPointerEnter(engine::PointerEventData& e) override { PointerEntered.Raise(e); }
    void OnPointerExit(engine::PointerEventData& e) override { PointerExited.Raise(e); }
    void OnPointerClick(engine::PointerEventData& e) override { PointerClicked.Raise(e); }
    void OnDrag(engine::PointerEventData& e) override { DragUpdated.Raise(e, gameObject()); }
    void OnBeginDrag(engine::PointerEventData& e) override { DragBegan.Raise(e, gameObject()); }
    void OnEndDrag(engine::PointerEventData& e) override { DragEnded.Raise(e, gameObject()); }

private:
    // Released over the collider it went down on: a click.
    void OnMouseUpAsButton() override { MouseUpTriggered.Raise(gameObject()); }
    void OnMouseDown() override { MouseDownTriggered.Raise(gameObject()); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Trigger2DEntered.Raise(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Trigger2DExited.Raise(other); }
    void OnDestroy() override { Destroying.Raise(gameObject()); }
    void Update() override { Updating.Raise(gameObject()); }
};

}  // namespace tavlin
