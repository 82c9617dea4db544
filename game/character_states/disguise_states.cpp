/*
 * Registers the disguise's states by name, finds the state a save can hold, and runs the states
 * that mostly wait: hidden, toppling and the timed wait. Hidden keeps its fade routine so that
 * leaving can stop it. Toppling and the timed wait carry the state that follows them and return it
 * from ExecuteState once they are done, null until then. DisguiseResumeState follows those same
 * links.
 */
#include "game/character_states/disguise_states.h"

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "game/character_states/disguise_costume.h"
#include "game/character_states/disguise_state_play_anim.h"
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/character_motor.h"
#include "game/characters/disguise_controller.h"
#include "game/core/state_registry.h"

namespace tavlin {

// The strings are what saves refer to, so renaming a class must leave its string alone.
void RegisterDisguiseStates() {
    using R = StateRegistry<DisguiseController>;
    R::Register<Disguise_State_Idle>("Disguise_State_Idle");
    R::Register<Disguise_State_PutOn>("Disguise_State_PutOn");
    R::Register<Disguise_State_FreeMove>("Disguise_State_FreeMove");
    R::Register<Disguise_State_TakeOff>("Disguise_State_TakeOff");
    R::Register<Disguise_State_Topple>("Disguise_State_Topple");
    R::Register<Disguise_State_Teleport_Simplified>("Disguise_State_Teleport_Simplified");
    R::Register<Disguise_State_Teleport>("Disguise_State_Teleport");
    R::Register<Disguise_State_WaitAndExecute>("Disguise_State_WaitAndExecute");
    R::Register<Disguise_State_PlayAnim>("Disguise_State_PlayAnim");
}

// Follows the links until a state with a record turns up. For a topple over a wait over FreeMove,
// the wait has no record, so the search goes on and returns FreeMove. A missing link or a state
// linked to itself gives null.
const DisguiseState* DisguiseResumeState(const DisguiseState& state) {
    const DisguiseState* next = nullptr;
    if (auto* topple = dynamic_cast<const Disguise_State_Topple*>(&state)) next = topple->currentMachineState.get();
    if (auto* wait = dynamic_cast<const Disguise_State_WaitAndExecute*>(&state)) next = wait->nextState.get();
    if (!next || next == &state) return nullptr;
    return dynamic_cast<const ISaveState*>(next) ? next : DisguiseResumeState(*next);
}

// ---- hidden ----

DisguiseStatePtr Disguise_State_Idle::EnterState(DisguiseController& owner) {
    fade = DisguiseFadeCostume(owner, 2, 1, 0);
    return nullptr;
}

DisguiseStatePtr Disguise_State_Idle::ExitState(DisguiseController& owner) {
    StopFade(owner);
    return nullptr;
}

void Disguise_State_Idle::StopFade(DisguiseController& owner) {
    // The routine is stopped before the alpha is set; a fade still running would go on lowering
    // it.
    if (fade.running()) owner.StopRoutine(fade);
    fade.Clear();
    DisguiseSetAlpha(owner, 1);
}

// ---- toppling ----

DisguiseStatePtr Disguise_State_Topple::EnterState(DisguiseController& owner) {
    DisguiseMotorStop(owner);
    Animations* anim = owner.animator.get();
    AnimationsContainer* container = anim ? anim->container.get() : nullptr;
    // Without a container the request has a null record but still exists, so ExecuteState can
    // compare it by pointer.
    aParams = std::make_shared<AnimationParams>(container ? container->FindByTag(leadTag) : nullptr);
    aParams->force = true;
    // The callbacks outlive the state when something else switches the disguise meanwhile.
    auto finished = std::make_shared<bool>(false);
    finished_ = finished;
    aParams->onFinish.push_back(std::make_shared<AnimationCallback>([finished] { *finished = true; }));
    if (anim) anim->SetAnimation(aParams);
    return nullptr;
}

// The finish flag starts a 0.2-second wait, and the end of that wait releases the return state.
DisguiseStatePtr Disguise_State_Topple::ExecuteState(DisguiseController& owner) {
    if (finished_ && *finished_) {
        *finished_ = false;
        good = true;
    }
    // True for one pass only: finished_ was reset above and good is cleared below, so the wait is
    // scheduled once and not every frame.
    if (good) {
        owner.justToppeled = true;
        auto waited = std::make_shared<bool>(false);
        waited_ = waited;
        owner.Invoke(0.2f, [waited] { *waited = true; });
        good = false;
    }
    if (waited_ && *waited_) goodTime = true;
    Animations* anim = owner.animator.get();
    // Another request on the animator means the topple was cut off, so the return state is handed
    // over without the wait. A missing animator counts the same.
    const bool interrupted = !anim || anim->currentParameters != aParams;
    return goodTime || interrupted ? currentMachineState : nullptr;
}

// ---- timed wait ----

DisguiseStatePtr Disguise_State_WaitAndExecute::ExecuteState(DisguiseController& owner) {
    DisguiseMotorStop(owner);
    // With time 0.5 and frames of 0.25 seconds, two calls count up and the third hands over; a
    // time of 0 hands over on the first. Nothing here sets currentTime back, so one object
    // measures one wait.
    if (time > currentTime) {
        currentTime += engine::Time::deltaTime();
        return nullptr;
    }
    return nextState;
}

}  // namespace tavlin
