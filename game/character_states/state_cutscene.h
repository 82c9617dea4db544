#pragma once
// State_Cutscene: the child frozen while a timeline animates it: motor and ground follower off,
// its animations stopped, the controller's inCutscene set. The timeline clip that switched the
// child here gives it its previous state back itself.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class CharacterMotor;
class VerticalMovement;

class State_Cutscene : public ChildState {
public:
    State_Cutscene() = default;
    explicit State_Cutscene(ChildStatePtr returnState) : returnState(std::move(returnState)) {}

    engine::Ref<CharacterMotor> motor;
    engine::Ref<VerticalMovement> verticalMovement;
    ChildStatePtr returnState;  // kept, not used

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
