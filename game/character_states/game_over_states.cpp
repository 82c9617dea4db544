// The states around a game over: the arrest pose, the blocked partner and the burn.
#include <algorithm>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/actions/ga_burn_doll.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/hiding_game_over.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_arrest.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_burning.h"
#include "game/character_states/state_ladder.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {
// The motor stops and stops sneaking.
void Halt(CharacterControler& o) {
    if (!o.movement) return;
    o.movement->Zero_Speed();
    o.movement->sneaking = false;
}
}  // namespace

ChildStatePtr State_Arrest::EnterState(CharacterControler& o) {
    // The flag is set before the motor is halted and the pose is started.
    canChangeFrom = false;
    Halt(o);
    PlayTaggedOnce(o, "Hands");
    return nullptr;
}

const std::vector<StateClass>& State_Blocked::doNotAnimate() {
    // The table is built on the first call and shared by all later ones. It holds class names, so
    // another state is added by listing its class here.
    static const std::vector<StateClass> table{StateClassName<State_Ladder>()};
    return table;
}

bool State_Blocked::InDoNotAnimate(const ChildState* state) {
    const StateClass& name = StateClassOf(state);
    // A state without a class name is not in the table, and the pose is then played as usual.
    if (name.empty()) return false;
    const auto& table = doNotAnimate();
    return std::find(table.begin(), table.end(), name) != table.end();
}

ChildStatePtr State_Blocked::EnterState(CharacterControler& o) {
    // Clearing the tag has to come before the test below: a child whose last state was the ladder
    // then skips both the halt and the idle pose. An empty tag set by the caller has the same
    // effect.
    if (machine && InDoNotAnimate(machine->lastMachineState().get())) gameOverParameters.otherPlayerIdleAnimationTag.clear();
    canChangeFrom = false;
    if (!gameOverParameters.otherPlayerIdleAnimationTag.empty()) {
        Halt(o);
        PlayTaggedOnce(o, gameOverParameters.otherPlayerIdleAnimationTag);
    }
    // Routines are stopped before BringOutOfHiding starts its fade; in the reverse order the new
    // fade would be stopped too.
    if (gameOverParameters.shouldStopCoroutines) o.StopAllRoutines();
    CharacterControler* other = o.getOtherCharacter();
    // This child is brought out only if it came from a hiding state and its partner is the one
    // responsible for the game end. It passes caught as false, so the place opens once, without
    // being forced.
    if (machine && IsHidingState(machine->lastMachineState().get()) && other &&
        dynamic_cast<State_ResponsibleForGameEnd*>(other->currentState().get()))
        BringOutOfHiding(o, o.nearbyObjects.currentHidingPlace.get(), false);
    return nullptr;
}

ChildStatePtr State_Blocked::ExitState(CharacterControler& o) {
    // This also ends a fade from EnterState that is still running.
    o.StopAllRoutines();
    return nullptr;
}

ChildStatePtr State_Burning::EnterState(CharacterControler& o) {
    // Kept because OnCoroutineEnd gets no argument and needs the child's state machine.
    owner = &o;
    if (o.movement) o.movement->Zero_Speed();
    if (o.animator) o.animator->StopAllAnimations();
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    for (engine::ParticleSystem* p : o.gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) systems.emplace_back(p);
    // The routine runs on the child and can outlast this state. The callback captures `this`, so
    // it first asks the weak pointer whether the state still exists and does nothing if it is
    // gone.
    std::weak_ptr<bool> alive = alive_;
    o.StartRoutine(GA_Burn_Doll::BurnCoroutine(o.GetComponentInChildren<Animations>(true), o.dissolveAnimationCurve,
                                               std::move(systems), GO_TO_BLACK_TIME, OVERLAP_TIME, sound, nullptr,
                                               kMiddleTime, [this, alive] {
                                                   if (alive.lock()) OnCoroutineEnd();
                                               }));
    return nullptr;
}

// The burn's callback leads here, so the state changes when the routine reports its end and not
// after a time counted in this class. Without an owner or a state machine nothing is switched.
void State_Burning::OnCoroutineEnd() {
    if (owner && owner->stateMachine) owner->stateMachine->SwitchState(nextState);
}

}  // namespace tavlin
