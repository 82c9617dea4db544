#pragma once
// ItemBehavior: a carryable item. So far what a checkpoint saves and restores: whether it can
// be picked up, who holds it, its box collider, and being handed to a holder.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"

namespace tavlin {

class ItemBehavior : public engine::Behaviour {
public:
    bool pickable = true;                       // the item can be picked up
    engine::Ref<engine::GameObject> owner;      // who holds it now; none when it lies free
    engine::Ref<engine::BoxCollider2D> myBox;   // disabled while held
    engine::Vector3 visualButtonOffset;         // where its prompt shows

    template <class V> void Fields(V& v) {
        v("pickable", pickable);
        v("myBox", myBox);
        v("visualButtonOffset", visualButtonOffset);
    }

    // Hands the item to g. An item that cannot be picked up only hides its child objects.
    // Otherwise g holds it: it takes g's layer, its body turns kinematic and still, its box
    // is off, it hangs under g with its own sprites hidden (anim, forcedTurn, turnRight and
    // pickDelay select the pick animation, doAction its pickup actions; the item logic adds
    // those). Its child objects are hidden in every case.
    void PickedUp(engine::GameObject* g, bool anim, bool forcedTurn, bool turnRight, float pickDelay, bool doAction);
};

}  // namespace tavlin
