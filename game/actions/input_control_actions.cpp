/*
 * Takes control from the children for scripted moments and gives it back later, with a few smaller
 * switches beside that. A GA_Player_Remove_Input use records the chosen children's states and
 * flags in its own fields, clears their canChangeTo, and parks them, either at once or after
 * walking children have reported a stop. The regain actions hold a reference to that remover and
 * copy the recorded values back, so the remover has to run before them. The other actions set a
 * flag, a state or a component on a disguise, camera, motor, child or blocker.
 */
#include "game/actions/input_control_actions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/actions/child_state_actions.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_shoot_glint.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_stop_to_remove_input.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/disguise_controller.h"
#include "game/character_states/disguise_states.h"
#include "game/camera/lock_player_in_camera.h"
#include "game/camera/pelvorn.h"
#include "game/mechanisms/escapable_blocker.h"
#include "game/scripting/child_rules.h"

namespace tavlin {

namespace {

// True when the state is one of the listed classes or derives from one, since dynamic_cast also
// accepts subclasses. A null state gives false, so a caller may use the pointer freely after a
// true result.
template <class... S> bool InputControlIsA(const ChildState* state) {
    return state && ((dynamic_cast<const S*>(state) != nullptr) || ...);
}

// Does nothing when the child, its state machine or the state is missing. The state arrives by
// value, so moving it on leaves the caller's remembered pointer intact and the same remover can be
// read again.
void InputControlSwitch(CharacterControler* child, ChildStatePtr state) {
    if (child && child->stateMachine && state) child->stateMachine->SwitchState(std::move(state));
}

// The hiding states lock their child in while the controls are away.
void InputControlUnlockHiding(CharacterControler* child) {
    // Works on the state the child is in now, not on a remembered one, so where it is called
    // relative to a state switch matters.
    if (!child) return;
    ChildState* state = child->currentState().get();
    if (InputControlIsA<State_PlaceHide, State_ChestHide>(state)) state->canChangeFrom = true;
}

}  // namespace

// Park compares class names against this table, so a subclass of a listed state is not covered by
// it, unlike in the InputControlIsA tests. The table is built on the first call and then shared by
// all removers.
const std::vector<StateClass>& GA_Player_Remove_Input::dontSwitch() {
    static const std::vector<StateClass> table{StateClassName<State_Ladder>(), StateClassName<State_MoveAfter>(),
                                               StateClassName<State_PlaceHide>(), StateClassName<State_ShootGlint>()};
    return table;
}

// Runs in three steps: remember and lock the chosen children, resolve the target child, then park
// at once or slow down first. With deceleration the chain is held until GoToWaitAndFireNextAction
// lets it go on, which can happen during this call or much later through ReportStopped.
void GA_Player_Remove_Input::PerformedAction() {
    inEffect_ = true;
    continued_ = false;
    // Holds the chain back while children slow down; GoToWaitAndFireNextAction sets useNext to
    // true again once they have stopped.
    if (useDecelleration) useNext = false;
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    // Read before the lambda below can clear isControlled. A boy on a ladder who had the controls
    // would otherwise be remembered as not having them, and the regain actions would hand control
    // to the girl.
    boyIsControled = boy && boy->myState.isControlled;

    // Remembers the state and canChangeTo before clearing the flag, because the regain actions
    // need the earlier values. The state is read after EndIdleSwitching, so any change made by
    // that call is already included.
    auto take = [](CharacterControler* child, ChildStatePtr& last, bool& canChange, bool withChest) {
        if (!child) return;
        CharacterControler::EndIdleSwitching();
        last = child->currentState();
        canChange = child->canChangeTo;
        child->canChangeTo = false;
        ChildState* state = last.get();
        // The girl's list also holds State_ChestHide, the boy's does not. In the listed states the
        // control flag is cleared right here, whether or not Park later replaces the state.
        bool releases = withChest ? InputControlIsA<State_Ladder, State_MoveAfter, State_ChestHide, State_PlaceHide,
                                                    State_Pair_Hidden>(state)
                                  : InputControlIsA<State_Ladder, State_MoveAfter, State_PlaceHide, State_Pair_Hidden>(state);
        if (releases) child->myState.isControlled = false;
        // Set on the remembered state object itself, which the remover keeps alive, so the lock
        // stays on that object until InputControlUnlockHiding finds it as the child's current
        // state.
        if (InputControlIsA<State_PlaceHide, State_ChestHide>(state)) state->canChangeFrom = false;
    };
    if (useWithGirl) take(girl, _girlLastState, girlCanChange, true);
    if (useWithBoy) take(boy, _boyLastState, boyCanChange, false);

    if (useWithTarget) {
        CharacterControler* child = ChildOf(objectUsing.get());
        if (!child) {
            // Without its target the use still parks the chosen children and goes on; otherwise a
            // held chain would never continue.
            engine::Log::Error("Input remover " + gameObject()->name() + " has no child as its caller: the target is skipped");
            // An empty target makes TargetChosen false, so a child left over from an earlier use
            // is neither slowed, waited for nor parked.
            target = nullptr;
        } else {
            target = child;
            _targetLastState = child->currentState();
            targetCanChange = child->canChangeTo;
            child->canChangeTo = false;
            if (InputControlIsA<State_Ladder, State_MoveAfter, State_ChestHide>(_targetLastState.get()))
                child->myState.isControlled = false;
        }
    }

    if (!useDecelleration) {
        GoToWaitAndFireNextAction();
    } else {
        // All marks are cleared before the first child is slowed, because slow may test them at
        // once. With both children chosen, the girl idle and the boy walking, the girl is marked
        // and TryFireNextAction returns on the boy's false mark; the chain then waits until the
        // boy's stopping state reports. With both idle, the boy's mark completes the set and the
        // children are parked within this call.
        isBoyDeaccelerated = isGirlDeaccelerated = isTargetDecelerated = false;
        auto slow = [this](CharacterControler* child, const ChildStatePtr& last, bool& mark) {
            if (child && InputControlIsA<State_FreeMove>(last.get())) {
                // The stopping state gets this action so that it can call ReportStopped when the
                // child is at rest.
                InputControlSwitch(child, std::make_shared<State_StopToRemoveInput>(this));
            } else {
                mark = true;
                TryFireNextAction();
            }
        };
        if (useWithGirl) slow(girl, _girlLastState, isGirlDeaccelerated);
        if (useWithBoy) slow(boy, _boyLastState, isBoyDeaccelerated);
        if (TargetChosen()) slow(target.get(), _targetLastState, isTargetDecelerated);
    }
    inEffect_ = false;
}

void GA_Player_Remove_Input::ReportStopped(CharacterControler& child) {
    // The tests are independent, not exclusive: a boy who is also the target sets two marks with
    // one report, and both are needed before the chain goes on.
    if (&child == CharacterControler::boy.get()) isBoyDeaccelerated = true;
    if (&child == CharacterControler::girl.get()) isGirlDeaccelerated = true;
    if (&child == target.get()) isTargetDecelerated = true;
    TryFireNextAction();
}

// Flags of children that were not chosen are ignored, so a use with the girl alone waits for her
// mark only.
void GA_Player_Remove_Input::TryFireNextAction() {
    if (useWithBoy && !isBoyDeaccelerated) return;
    if (useWithGirl && !isGirlDeaccelerated) return;
    if (TargetChosen() && !isTargetDecelerated) return;
    GoToWaitAndFireNextAction();
}

// Decides by the remembered state instead of the current one, since a child that slowed down is by
// now in the stopping state. A child remembered on a ladder keeps its state and loses control; one
// remembered in free movement gets a State_Wait.
void GA_Player_Remove_Input::Park(CharacterControler* child, const ChildStatePtr& remembered) {
    if (!child) return;
    const StateClass& cls = StateClassOf(remembered.get());
    const auto& table = dontSwitch();
    if (!cls.empty() && std::find(table.begin(), table.end(), cls) != table.end()) {
        child->myState.isControlled = false;
        return;
    }
    InputControlSwitch(child, std::make_shared<State_Wait>(false, keeepExistingAnimation));
}

// Parks the children on each call but continues the chain only once per use: continued_ stops a
// further report from firing the next action again. Without deceleration it ends after parking,
// because useNext was never held back.
void GA_Player_Remove_Input::GoToWaitAndFireNextAction() {
    if (useWithGirl) Park(CharacterControler::girl.get(), _girlLastState);
    if (TargetChosen()) Park(target.get(), _targetLastState);
    if (useWithBoy) Park(CharacterControler::boy.get(), _boyLastState);
    if (!useDecelleration || continued_) return;
    continued_ = true;
    useNext = true;
    // Inside the effect the base goes on by itself once the effect returns.
    if (inEffect_) return;
    // With a delay, the next action is not fired here: checkForNext is armed and currentTime
    // starts again from zero. With no delay it runs directly, with the same caller as this action.
    if (timeUntilNextAction != 0) {
        checkForNext = true;
        currentTime = 0;
    } else if (GameplayAction* next = nextAction.get()) {
        next->Action(objectUsing.get());
    }
}

void GA_Player_Regain_Input::PerformedAction() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    // Done before the remover is checked, so hidden children are unlocked even when the reference
    // is empty and the action stops with an error.
    InputControlUnlockHiding(boy);
    InputControlUnlockHiding(girl);
    GA_Player_Remove_Input* from = remover.get();
    if (!from) {
        engine::Log::Error("There is no input remover in the object: " + gameObject()->name());
        return;
    }
    // A single override leaves the control flags of both children alone here. Otherwise they
    // become opposites: a remembered boyIsControled of true gives the boy true and the girl false.
    if (!overrideBoyState && !overrideGirlState) {
        if (boy) boy->myState.isControlled = from->boyIsControled;
        if (girl) girl->myState.isControlled = !from->boyIsControled;
    }
    if (canChagngeToGirlReturn && girl) girl->canChangeTo = from->girlCanChange;
    if (canChangeToBoyReturn && boy) boy->canChangeTo = from->boyCanChange;
    if (overrideBoyState && boy) RestoreStateByEnum(*boy, boyState, from->_boyLastState, returnOldFreeMove, false, true);
    if (overrideGirlState && girl) RestoreStateByEnum(*girl, girlState, from->_girlLastState, returnOldFreeMove, true, false);
}

// Settles a setup with both overrides on in favour of the boy, the same choice PerformedAction
// makes by testing his override first.
void GA_Player_Regain_Input_For_Dummies::Start() {
    if (overrideControlToBoy && overrideControlToGirl) overrideControlToGirl = false;
}

// Returns states first, then the control flags, then the forced canChangeTo, so later steps
// overrule earlier ones.
void GA_Player_Regain_Input_For_Dummies::PerformedAction() {
    GA_Player_Remove_Input* from = remover.get();
    if (!from) {
        engine::Log::Error("There is no input remover in the object: " + gameObject()->name());
        return;
    }
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    // Both children must be in State_ChangeWait for this exit; with only one of them in it, the
    // controls are given back as usual.
    if (boy && girl && boy->IsInState<State_ChangeWait>() && girl->IsInState<State_ChangeWait>()) {
        engine::Log::Info("We didn't regained control this way, because kids are in disguise");
        return;
    }
    // Without a remembered state only canChangeTo and the hiding lock are handled. Free movement
    // is entered again with a new state object unless returnOldFreeMove asks for the old one;
    // other states come back as the remembered object.
    auto giveBack = [this](CharacterControler* child, bool canChange, const ChildStatePtr& last) {
        if (!child) return;
        child->canChangeTo = canChange;
        if (last) {
            if (!InputControlIsA<State_FreeMove>(last.get())) {
                // Compares classes so that a child already in the right kind of state is not
                // switched again. A child whom Park left on its ladder simply stays there.
                if (StateClassOf(child->currentState().get()) != StateClassOf(last.get())) InputControlSwitch(child, last);
            } else {
                InputControlSwitch(child, returnOldFreeMove ? last : std::make_shared<State_FreeMove>());
            }
        }
        // Comes after the switch because a remembered hiding state still carries the canChangeFrom
        // of false set by the remover; unlocking earlier would have looked at the state being
        // left.
        InputControlUnlockHiding(child);
    };
    // A child is restored only if the remover also took it in; otherwise its remembered fields
    // were not filled by that use.
    if (boyRegainInput && from->useWithBoy) giveBack(boy, from->boyCanChange, from->_boyLastState);
    if (girlRegainInput && from->useWithGirl) giveBack(girl, from->girlCanChange, from->_girlLastState);
    // Each branch gives the two children opposite values, so one child is meant to have control.
    // The flags are written for both, even for a child whose state was not given back above.
    bool boyControlled, girlControlled;
    if (overrideControlToBoy) {
        boyControlled = true, girlControlled = false;
    } else if (!overrideControlToGirl) {
        boyControlled = from->boyIsControled, girlControlled = !from->boyIsControled;
    } else {
        boyControlled = false, girlControlled = true;
    }
    if (boy) boy->myState.isControlled = boyControlled;
    if (girl) girl->myState.isControlled = girlControlled;
    if (boy && boy->myState.isControlled) CharacterControler::ManualSwitch(girl, boy, false);
    if (girl && girl->myState.isControlled) CharacterControler::ManualSwitch(boy, girl, false);
    // Overrules the remembered canChangeTo values, also for a child that giveBack skipped.
    if (forceCanChangeTrue) {
        if (boy) boy->canChangeTo = true;
        if (girl) girl->canChangeTo = true;
    }
}

// A missing remover, or one that does not use a target, ends the action silently; a target that is
// gone is logged.
void GA_RegainTargetInput::PerformedAction() {
    GA_Player_Remove_Input* from = remover.get();
    if (!from || !from->useWithTarget) return;
    CharacterControler* child = from->target.get();
    if (!child) {
        engine::Log::Error("There is no target in remover that " + gameObject()->name() +
                           " uses. Remover is: " + from->gameObject()->name());
        return;
    }
    // boyIsControled describes the boy, so a girl target receives its opposite.
    if (!overrideTargetState)
        child->myState.isControlled = child->isBoy() ? from->boyIsControled : !from->boyIsControled;
    if (canChangeToTargetRestore) child->canChangeTo = from->targetCanChange;
    if (overrideTargetState) {
        RestoreStateByEnum(*child, targetState, from->_targetLastState, returnOldFreeMove, false, true);
    } else {
        // Returns the remembered state object itself; if none was remembered, InputControlSwitch
        // leaves the child as it is.
        InputControlSwitch(child, from->_targetLastState);
    }
}

void GA_Disguise_Regain_Input::PerformedAction() {
    if (disguise) disguise->stateMachine.SwitchState(std::make_shared<Disguise_State_FreeMove>());
}

void GA_Force_Disguise::PerformedAction() {
    if (disguise) disguise->stateMachine.SwitchState(std::make_shared<Disguise_State_PutOn>(0.0f));
}

// Acts on the object that fired the action and has no reference of its own; a caller without a
// DisguiseController is ignored.
void GA_Disguise_Allow_Takeoff::PerformedAction() {
    if (auto* d = objectUsing ? objectUsing->GetComponent<DisguiseController>() : nullptr) d->preventTakeOff = false;
}

void GA_Disguise_Prevent_Takeoff::PerformedAction() {
    if (auto* d = objectUsing ? objectUsing->GetComponent<DisguiseController>() : nullptr) d->preventTakeOff = true;
}

void GA_LockPlayersInScreen::PerformedAction() {
    if (!target) return;
    engine::GameObject* camera = target->gameObject();
    auto* lock = camera->GetComponent<LockPlayerInCamera>();
    // The component is added only if the camera has none, so repeated uses share one lock. An
    // offset set by an earlier use stays in force when overideOffset is off.
    if (!lock) lock = camera->AddComponent<LockPlayerInCamera>();
    if (overideOffset) lock->screenOffset = newOffset;
    lock->SetEnabled(true);
}

void GA_WalkOnlyRight::PerformedAction() {
    if (targets.empty()) {
        // A child supplies the motor from its movement field; for another caller the
        // CharacterMotor component is looked up on the object.
        CharacterControler* child = ChildOf(objectUsing.get());
        CharacterMotor* motor = child ? child->movement.get()
                                      : (objectUsing ? objectUsing->GetComponent<CharacterMotor>() : nullptr);
        targets.emplace_back(motor);
    }
    for (auto& motor : targets)
        if (motor) motor->walkOnlyRight = walkOnlyRight;
}

void GA_Prevent_Arrest::PerformedAction() {
    if (useWithBoy) Prevent(CharacterControler::boy.get());
    if (useWithGirl) Prevent(CharacterControler::girl.get());
}

void GA_Prevent_Arrest::Prevent(CharacterControler* child) {
    if (!child) return;
    // The earlier timer has to stop first, or it would end the new immunity too soon. With 5
    // seconds used at time 0 and again at 3, the old timer would clear the flag at 5, while the
    // new one clears it at 8.
    child->StopRoutine(child->currentStopImmunityCoroutine);
    child->arrestImmune = true;
    engine::Ref<CharacterControler> ref(child);
    float seconds = preventForSeconds;
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine and outlive the temporary lambda. The Ref lets the routine notice that
    // the child has gone during the wait.
    child->currentStopImmunityCoroutine = child->StartRoutine([](engine::Ref<CharacterControler> c, float s) -> engine::Routine {
        co_await engine::WaitForSeconds{s};
        if (c) c->arrestImmune = false;
    }(ref, seconds));
}

void GA_Switch_Escapable_Off::PerformedAction() {
    if (escaplable) escaplable->on = false;
}

void GA_Switch_Escapable_On::PerformedAction() {
    if (escaplable) escaplable->on = true;
}

}  // namespace tavlin
