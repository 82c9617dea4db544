/*
 * Takes a child to a button in two phases, each with its own state object. Entered with done
 * false, the state starts a routine and returns a walk to the button's standing point. The routine
 * waits out the walk, passes control on if the partner is not at a button yet, and switches to a
 * second State_WaitForButton with done true. That one plays the standing pose, and its step lets
 * the controlled child leave through a short wait into free movement.
 */
#include "game/character_states/state_wait_for_button.h"

#include <utility>

#include "game/actions/ga_player_2player_button.h"
#include "game/character_states/operate_steps.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/core/readiness_gate.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

State_WaitForButton::State_WaitForButton(GA_Player_2Player_Button* myButton, GA_Player_2Player_Button* otherButton,
                                         std::vector<std::string> tags, bool loop)
    : State_WaitForButton(myButton, otherButton, false, std::move(tags), loop) {}

State_WaitForButton::State_WaitForButton(GA_Player_2Player_Button* myButton, GA_Player_2Player_Button* otherButton,
                                         bool done, std::vector<std::string> tags, bool loop)
    : myButton(myButton), otherButton(otherButton), standingTags(std::move(tags)), done(done), loop(loop) {}

namespace {

// After the walk: the child holds its button, and the other child is handed control unless it
// already holds one.
engine::Routine WaitForButtonArrive(engine::Ref<CharacterControler> child, engine::Ref<GA_Player_2Player_Button> mine,
                                    engine::Ref<GA_Player_2Player_Button> other, std::vector<std::string> tags,
                                    bool loop) {
    co_await engine::WaitForNextFrame{};  // the walk starts as this state is entered
    co_await operate::WaitForWalk(child);
    while (child && !ReadinessGate::gameplayReady()) co_await engine::WaitForNextFrame{};
    // The waits above span frames, so the child may be gone by now and is fetched anew from its
    // Ref.
    CharacterControler* c = child.get();
    if (!c || !c->stateMachine) co_return;
    c->myState.isControlled = true;
    CharacterControler* partner = c->getOtherCharacter();
    // With the partner already at a button no switch is made here, and this child stays marked as
    // controlled.
    if (!partner || !partner->IsInState<State_WaitForButton>()) CharacterControler::SwitchCharacters(true);
    // Passing true for done makes EnterState play the pose; with false it would send the child
    // walking again.
    c->stateMachine->SwitchState(std::make_shared<State_WaitForButton>(mine.get(), other.get(), true, std::move(tags), loop));
}

}  // namespace

ChildStatePtr State_WaitForButton::EnterState(CharacterControler& o) {
    owner = &o;
    other = o.getOtherCharacter();
    if (o.movement) o.movement->Zero_Speed();
    if (done) {
        operate::PlayOnChild(o, standingTags, loop);
        return nullptr;
    }
    GA_Player_2Player_Button* button = myButton.get();
    if (!button) return nullptr;
    // The routine gets its own copies of the Refs and tags, since the walk replaces this state
    // before they are used.
    o.StartRoutine(WaitForButtonArrive(&o, myButton, otherButton, standingTags, loop));
    return std::make_shared<State_GoToPoint>(operate::kWalkSpeed, button->StandingPoint(), nullptr,
                                             State_GoToPoint::kDefaultIdleTags, State_GoToPoint::kDefaultWalkTags, true,
                                             button->turnedRight);
}

ChildStatePtr State_WaitForButton::ExecuteState(CharacterControler& o) {
    if (!o.myState.isControlled || !operate::LeaveKeyDown(GameInputEvent::current())) return nullptr;
    // The exit action runs before the next state is returned, so usingchar has not yet been
    // cleared by ExitState at that moment.
    if (GA_Player_2Player_Button* b = myButton.get(); b && b->onManualExit) b->onManualExit->Action(o.gameObject());
    return std::make_shared<State_WaitAndExecute>(kLeaveWait, std::make_shared<State_FreeMove>());
}

ChildStatePtr State_WaitForButton::ExitState(CharacterControler& /*owner*/) {
    if (GA_Player_2Player_Button* b = myButton.get()) b->usingchar = nullptr;
    return nullptr;
}

// A missing button stays StringTouple::Empty in the record. The owner and other Refs are left out
// because EnterState sets them.
std::string State_WaitForButton::ProcessSave() {
    SaveData r;
    if (myButton) r.myButton = IdOf(myButton.get());
    if (otherButton) r.otherButton = IdOf(otherButton.get());
    r.standingTags = standingTags;
    r.done = done;
    r.loop = loop;
    return RecordText(r);
}

void State_WaitForButton::RestoreFromSave(const std::string& savedData) {
    // Reading goes into a local record, so a text that fails halfway leaves the fields as they
    // were.
    SaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of State_WaitForButton")) return;
    myButton = Resolve<GA_Player_2Player_Button>(r.myButton);
    otherButton = Resolve<GA_Player_2Player_Button>(r.otherButton);
    standingTags = std::move(r.standingTags);
    done = r.done;
    loop = r.loop;
}

}  // namespace tavlin
