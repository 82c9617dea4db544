#pragma once
// AutoDoor: a door that children and enemies open by walking into it while it is unlocked; it
// swings away from whoever opens it and may close again behind the last one out.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"

namespace tavlin {

class Animations;

class AutoDoor : public engine::Behaviour {
public:
    bool automaticallyClose = false;               // shut again when the last one has left
    bool currentlyOpen = false;                    // unlocked: walking in opens it
    engine::Ref<engine::BoxCollider2D> blocker;    // the solid part while shut
    engine::Ref<Animations> anim;                  // none: the door's own sprite shows it shut
    std::vector<engine::Ref<engine::GameObject>> inside;  // run time, each once
    bool opened = false;                           // run time: it stands open

    template <class V> void Fields(V& v) {
        v("automaticallyClose", automaticallyClose);
        v("currentlyOpen", currentlyOpen);
        v("blocker", blocker);
        v("anim", anim);
    }

    // The side word of the opening animation for a character at x: the door swings away.
    const char* SideWordFor(float x) const;

    void AllowPassage() { currentlyOpen = true; }
    void ShutDoor();

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Close();
    bool waitingForInit_ = true;
};

}  // namespace tavlin
