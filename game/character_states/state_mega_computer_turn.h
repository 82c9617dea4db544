#pragma once
// State_MegaComputer_Turn: a child at one of the mega computer's two handles. The first child
// there hands control to the other (dissolving a pair), and its handle's zone is switched off
// so the other takes the other handle. Once both hold a handle the one stick drives both: the
// left-right handle reads x, the up-down handle y. The controlled child leaves with the special
// action. Made without its computer (a state brought back by name) it leaves at its first step.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_params.h"
#include "game/input/game_input_event.h"
#include "game/minigames/mega_computer.h"

namespace tavlin {

class State_MegaComputer_Turn : public ChildState {
public:
    State_MegaComputer_Turn() = default;
    State_MegaComputer_Turn(MegaComputer* computer, bool isLeftRight) : computer(computer), isLeftRight(isLeftRight) {}
    engine::Ref<MegaComputer> computer;
    bool isLeftRight = false;
    engine::Ref<Animations> handle;
    AnimRecord idleAnim;
    AnimationRequest idleParams;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    enum class Pose { None, Idle, TurnRight, TurnLeft };
    void Turn(CharacterControler& owner, bool right);
    void Rest(CharacterControler& owner);
    engine::GameObject* Zone() const;
    Pose pose_ = Pose::None;
    bool entered_ = false;
};

}  // namespace tavlin
