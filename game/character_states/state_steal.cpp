/*
 * Runs a theft as a chain of three states: walk to an x beside the victim, play one animation,
 * return to the earlier movement. The spot, previousState and startPosition are handed along
 * through the constructors. Losing the spot or the victim during the walk ends the chain at once.
 * The steal itself is completed by the animation's finish callback, or directly in Enter when
 * there is no animation to wait for. Callbacks from outside switch states only if their own state
 * is still current.
 */
#include "game/character_states/state_steal.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_manager.h"

namespace tavlin {

namespace {

// The free movement to go back to; a steal started without one ends in a new one.
ChildStatePtr StealBack(const ChildStatePtr& previous) {
    return previous ? previous : std::make_shared<State_FreeMove>();
}

EnemyController* StealVictim(const engine::Ref<StealParameters>& spot) {
    return spot ? spot->victim.get() : nullptr;
}

// Turns the boy to face the same way as the victim, not towards the victim.
void StealFaceVictim(CharacterControler& boy, const EnemyController& victim) {
    if (CharacterMotor* motor = boy.movement.get(); motor && motor->isGoingRight() != victim.isGoingRight())
        motor->Flip();
}

}  // namespace

// ---- going to the spot ----

State_Go_To_Steal::State_Go_To_Steal(StealParameters* spot, ChildStatePtr previous)
    : stealParameters(spot), previousState(std::move(previous)) {}

ChildStatePtr State_Go_To_Steal::EnterState(CharacterControler& o) {
    owner = &o;
    startPosition = o.transform()->position();
    if (StealParameters* spot = stealParameters.get())
        disableToken_ = spot->onDisableAction.Subscribe([this] { StealParameters_onDisableAction(); });
    EnemyController* victim = StealVictim(stealParameters);
    if (!victim) return StealBack(previousState);
    StealFaceVictim(o, *victim);
    std::vector<TagRef> tags(walkTags.begin(), walkTags.end());
    walk_ = LoopRequest(o.animationsContainer ? o.animationsContainer->FindByTags(tags) : nullptr);
    return nullptr;
}

ChildStatePtr State_Go_To_Steal::ExecuteState(CharacterControler& o) {
    EnemyController* victim = StealVictim(stealParameters);
    // The guard or the spot went while the boy was on his way.
    if (!victim) return StealBack(previousState);
    // A spot at x = 10 with an offset of -0.5 gives a target of 9.5. From 9.2 the distance 0.3 is
    // above kStopWithin and he walks on; at 9.4 it is 0.1 and the steal begins.
    const float target = stealParameters->transform()->position().x + stealParameters->stealWalkOffset.x;
    const float dx = target - o.transform()->position().x;
    if (std::fabs(dx) > kStopWithin) {
        if (o.animator && walk_->currentData) o.animator->SetAnimation(walk_);
        CharacterMotor* motor = o.movement.get();
        // A refused move gives up the steal, since the boy would otherwise stay in this state
        // without getting nearer.
        if (!motor || !motor->Command_Move(dx)) return StealBack(previousState);
        return nullptr;
    }
    // The boy or the guard may have turned since Enter matched them, so the facing is matched
    // again.
    StealFaceVictim(o, *victim);
    return std::make_shared<State_Steal>(stealParameters.get(), previousState, startPosition);
}

ChildStatePtr State_Go_To_Steal::ExitState(CharacterControler&) {
    // A token of -1 stands for no subscription. The callback captures a bare this, so it must not
    // outlive the state.
    if (StealParameters* spot = stealParameters.get(); spot && disableToken_ >= 0)
        spot->onDisableAction.Unsubscribe(disableToken_);
    disableToken_ = -1;
    return nullptr;
}

void State_Go_To_Steal::StealParameters_onDisableAction() {
    CharacterControler* o = owner;
    // The spot can be disabled when the boy is already in another state, which must not be
    // replaced.
    if (!o || !o->stateMachine || o->currentState().get() != this) return;
    o->stateMachine->SwitchState(StealBack(previousState));
}

// ---- the steal ----

State_Steal::State_Steal(StealParameters* spot, ChildStatePtr previous, engine::Vector3 start)
    : stealParameters(spot), previousState(std::move(previous)), startPosition(start) {}

ChildStatePtr State_Steal::EnterState(CharacterControler& o) {
    if (o.movement) o.movement->Zero_Speed();
    const bool inPair = o.myState.roleInPair != CharacterState::Role::Alone;
    AnimRecord record = inPair ? FindTagged(o, {"pair", "steal"}) : FindTagged(o, {"alone", "steal"});
    // Without the animation nothing would call back and the boy would stay here, sped up.
    if (!record || !o.animator) return Complete(o);
    auto request = std::make_shared<AnimationParams>(record);
    // The request must not loop, because its finish callback is what completes the theft.
    request->loop = false;
    CharacterControler* boy = &o;
    request->onFinish.push_back(guard_.Once([this, boy] { AnimationEnded(*boy); }));
    o.animator->SetAnimation(request);
    // The speed is set on the animator, not on the request, so it would outlast this state if
    // ExitState did not set it back to 1.
    o.animator->SetAnimationsTimeScale(stealParameters ? stealParameters->stealAnimationSpeed : 1.f);
    return nullptr;
}

ChildStatePtr State_Steal::Complete(CharacterControler& o) {
    StealParameters* spot = stealParameters.get();
    if (spot) {
        EnemyController* victim = spot->victim.get();
        // The item changes hands only if the boy has an itemManager and the victim is still there.
        // The spot is marked as performed either way, and the return state follows in every case.
        if (auto* holder = o.GetComponent<itemManager>(); holder && victim)
            holder->Steal(o.gameObject(), victim->gameObject());
        spot->actionPerformed = true;
    }
    return std::make_shared<State_Return_From_Steal>(spot, previousState, startPosition);
}

void State_Steal::AnimationEnded(CharacterControler& o) {
    // A late callback after the boy was switched elsewhere steals nothing.
    if (!o.stateMachine || o.currentState().get() != this) return;
    // Complete is evaluated before SwitchState runs, so the theft is done while this state is
    // still current.
    o.stateMachine->SwitchState(Complete(o));
}

ChildStatePtr State_Steal::ExitState(CharacterControler& o) {
    if (o.animator) o.animator->SetAnimationsTimeScale(1);
    return nullptr;
}

// ---- back ----

State_Return_From_Steal::State_Return_From_Steal(StealParameters* spot, ChildStatePtr previous, engine::Vector3 start)
    : stealParameters(spot), previousState(std::move(previous)), startPosition(start) {}

// Leaves on its first step for the movement kept since the start of the chain.
ChildStatePtr State_Return_From_Steal::ExecuteState(CharacterControler&) { return StealBack(previousState); }

}  // namespace tavlin
