#pragma once
// State_InteractionPoint: a scripted interaction walks the child to its stop point, runs the
// point's action once on arrival and turns the child to face a second point; the level's
// actions move it on.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class GameplayAction;

class State_InteractionPoint : public ChildState {
public:
    State_InteractionPoint() = default;
    State_InteractionPoint(float movingSpeed, engine::Vector3 position1, engine::Vector3 position2,
                           GameplayAction* nextActiononPoint, std::vector<std::string> idle,
                           std::vector<std::string> walk);

    float movingSpeed = 0;                          // above 0: the child's maximum speed meanwhile
    engine::Ref<GameplayAction> nextActiononPoint;  // run once on arrival
    float minimumDistance = 0.3f;                   // arrival distance in x
    engine::Vector3 position1;                      // where to stop
    engine::Vector3 position2;                      // what to face afterwards
    std::vector<std::string> idle, walk;            // tag sets
    bool set = false;                               // the point's action has run
    float lastMovingSpeed = 0;                      // the maximum speed to restore

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    AnimationRequest walk_, idle_;
};

}  // namespace tavlin
