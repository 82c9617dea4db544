#pragma once
// Small interactive objects of the child states that only carry a prompt offset for now: the
// ladder jump, the disguise spot and the steal target.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

class LadderJump : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
};

class ChangePlace : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
    engine::Ref<GameplayAction> actionOnAlone;  // fired when a child comes without its partner
};

class StealParameters : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
};

}  // namespace tavlin
