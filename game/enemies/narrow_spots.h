#pragma once
// Narrow passages only the boy squeezes through. NarrowSpot slows him to half speed and marks
// him as near a narrow space while he is inside; NarrowEntrance flips his motor's side checks
// on the way in and again on the way out, so passing through leaves them as they were.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"

namespace tavlin {

class CharacterControler;
class CharacterMotor;

class NarrowSpot : public engine::Behaviour {
public:
    static constexpr float kSpeedMultiplier = 0.5f;
    engine::Ref<CharacterControler> inside;  // the boy while he is in the trigger

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

class NarrowEntrance : public engine::Behaviour {
public:
    engine::Ref<CharacterControler> inside;  // the boy while he is in the trigger

    static void ChangeRect(CharacterMotor& cm);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
