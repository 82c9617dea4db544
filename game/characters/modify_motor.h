#pragma once
// ModifyMotor: a trigger zone that changes a child's motor while the child is inside: the motor
// values move toward the zone's parameters for that child every frame, walk-only and wall-walk
// zones forbid sneaking and running, and leaving gives the motor back the values it had on entry.
// A child held by one zone that enters another leaves the first one first.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/movement_parameters.h"

namespace engine { class Collider2D; }

namespace tavlin {

class CharacterControler;

class ModifyMotor : public engine::Behaviour {
public:
    MovementParameters boyParams;   // the targets for the boy
    MovementParameters girlParams;  // the targets for the girl
    bool onlyWalk = false;          // no sneaking or running inside
    bool onlyWallWalk = false;      // no sneaking or running, wall animations

    bool boyIn = false;
    bool girlIn = false;
    MovementParameters savedBoyParams;   // the boy's motor values captured on entry
    MovementParameters savedGirlParams;
    // The zone that holds each child now.
    static inline engine::Ref<ModifyMotor> currentBoyModifier;
    static inline engine::Ref<ModifyMotor> currentGirlModifier;

    template <class V> void Fields(V& v) {
        v("boyParams", boyParams);
        v("girlParams", girlParams);
        v("onlyWalk", onlyWalk);
        v("onlyWallWalk", onlyWallWalk);
    }

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override { Leave(other); }

private:
    void Leave(engine::Collider2D* other);
    // The child of a "Player" collider: on its object or a parent, the same both ways.
    static CharacterControler* ChildOf(engine::Collider2D* other);
};

}  // namespace tavlin
