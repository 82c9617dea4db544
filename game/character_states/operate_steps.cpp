/*
 * Moves a child to a point and keeps it there for scripted actions, as small steps that they can
 * wait on. The walk itself runs in the child's state machine, and the waiting routines learn of
 * its end by watching the current state. A delay can be put before the walk and an action after
 * it. Timers and the leave key ask the readiness gate for the state of play and input.
 */
#include "game/character_states/operate_steps.h"

#include <memory>

#include "engine/core/time.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_play_anim.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin::operate {

CharacterControler* ChildOf(const GameplayAction& action) {
    engine::GameObject* caller = action.objectUsing.get();
    return caller ? caller->GetComponent<CharacterControler>() : nullptr;
}

void WalkTo(CharacterControler& child, engine::Vector3 target, bool turnedRight) {
    if (!child.stateMachine) return;
    child.stateMachine->SwitchState(std::make_shared<State_GoToPoint>(kWalkSpeed, target, nullptr,
                                                                      State_GoToPoint::kDefaultIdleTags,
                                                                      State_GoToPoint::kDefaultWalkTags, true, turnedRight));
}

engine::Routine WaitForWalk(engine::Ref<CharacterControler> child) {
    // Ends on any change out of the walk state, so it does not prove that the child arrived. The
    // walk must be started first, or the wait is over at once.
    while (child && dynamic_cast<State_GoToPoint*>(child->currentState().get()))
        co_await engine::WaitForNextFrame{};
}

engine::Routine WalkThere(engine::Ref<CharacterControler> child, engine::Vector3 target, bool turnedRight) {
    if (CharacterControler* c = child.get()) WalkTo(*c, target, turnedRight);
    co_await WaitForWalk(child);
}

engine::Routine WaitWalkArrive(engine::Ref<CharacterControler> child, float seconds, engine::Vector3 target,
                               bool turnedRight, engine::Ref<GameplayAction> beforeTimer,
                               engine::Ref<engine::GameObject> caller) {
    co_await engine::WaitForSeconds{seconds};
    // The child may have gone during the delay, so the reference is tested again here and once
    // more after the walk.
    if (!child) co_return;
    co_await WalkThere(child, target, turnedRight);
    if (child && beforeTimer) beforeTimer->Action(caller.get());
}

void Hold(CharacterControler& child) {
    if (child.stateMachine) child.stateMachine->SwitchState(std::make_shared<State_Play_Anim>());
}

bool PlayOnChild(CharacterControler& child, const std::vector<std::string>& tags, bool loop) {
    AnimRecord record = FindTaggedList(child, tags);
    if (!record || !child.animator) return false;
    child.animator->SetAnimation(record, loop, true, false, false);
    return true;
}

void ReArm(GameplayAction& action) {
    action.useNext = true;
    action.checkForNext = true;
}

engine::Routine ReadySeconds(float seconds) {
    float counted = 0;
    bool countThisFrame = true;
    while (true) {
        if (countThisFrame) counted += engine::Time::deltaTime();
        // Frames of 0.02 seconds reach 0.05 on the third counted one, at 0.06. With 0 seconds it
        // returns without waiting a frame.
        if (counted >= seconds) co_return;
        countThisFrame = ReadinessGate::gameplayReady();
        co_await engine::WaitForNextFrame{};
    }
}

bool LeaveKeyDown(const GameInputEvent& e) {
    InputManager* input = ReadinessGate::inputManager();
    // Without an input manager the special-action key is used.
    return input && input->isUsingMobile ? e.actionButtonDown() : e.specialActionDown();
}

}  // namespace tavlin::operate
