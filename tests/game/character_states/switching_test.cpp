// Switching control between the two children: the refusals, what a switch exchanges, the
// placement of a pair that changes roles, and the pause after a switch.
#include <functional>

#include <gtest/gtest.h>

#include "tests/game/bare_ladder.h"

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "game/camera/camera_switching.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_pipe115.h"
#include "game/character_states/state_printer_button.h"
#include "game/character_states/state_printer_handle.h"
#include "game/character_states/state_stay_in_place.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_wait.h"
#include "game/mechanisms/teleporter.h"
#include "game/characters/character_events_broadcaster.h"
#include "tests/game/camera/follow_camera_fixture.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

class SwitchingTest : public PairTest {
protected:
    void PressSwitch() { Press({.characterSwitchDown = true}); }
    // The boy and the girl as a pair: `lead` steered in free movement, the other following.
    void MakeHoldingHands(CharacterControler* lead) {
        // Sets the roles before the states, so that State_MoveAfter starts with a follower who
        // already has a leader. Control is handed over last, by ManualSwitch, which leaves both
        // states as they are.
        CharacterControler* follow = lead->getOtherCharacter();
        lead->myState.roleInPair = Role::Lead;
        follow->myState.roleInPair = Role::Follow;
        follow->stateMachine->SwitchState(std::make_shared<State_MoveAfter>());
        lead->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
        CharacterControler::ManualSwitch(follow, lead, false);
    }
};

// One reason to refuse a switch. Its function runs on a fresh pair, with the boy in control at 0
// and the girl at 5, and brings about that single reason.
struct RefusalCase {
    const char* what;
    std::function<void(CharacterControler* boy, CharacterControler* girl)> setUp;
};

TEST_F(SwitchingTest, RefusedSwitchesChangeNothing) {
    const std::vector<RefusalCase> cases = {
        {"the boy in a cutscene", [](auto* b, auto*) { b->inCutscene = true; }},
        {"the girl in a cutscene", [](auto*, auto* g) { g->inCutscene = true; }},
        {"a switch in progress", [](auto*, auto*) { CharacterControler::switchInPogress(true); }},
        {"the game paused", [](auto*, auto*) { TavlinGame::gameplayPaused(true); }},
        {"the controlled child in a lock state",
         [](auto* b, auto*) {
             // Half way through a passage: its pause lasts longer than the test looks.
             auto* from = engine::GameObject::Create("Passage")->AddComponent<Teleporter>();
             auto* to = engine::GameObject::Create("Passage exit")->AddComponent<Teleporter>();
             from->other = to;
             // Ten seconds, while the test runs for well under one, so the boy is sure to be still
             // in the passage when the states are compared.
             from->midPause = 10;
             b->stateMachine->SwitchState(std::make_shared<State_Teleport>(from));
         }},
        {"the controlled child leads on a ladder",
         [](auto* b, auto*) {
             b->myState.roleInPair = Role::Lead;
             // Being on a ladder does not forbid the switch by itself: a boy without a follower
             // may switch from there, as a later test shows. The role of leader set above makes
             // the difference.
             b->stateMachine->SwitchState(OnBareLadder());
         }},
        {"the other child in a lock-other state",
         [](auto* b, auto* g) {
             // The girl stays hidden only beside a leader who hides.
             auto* place = engine::GameObject::Create("Barrel")->AddComponent<HidingPlace>();
             b->nearbyObjects.currentHidingPlace = place;
             // The boy has to be hiding before the girl enters her state, or she would leave it
             // during the steps below and the comparison would fail.
             b->stateMachine->SwitchState(std::make_shared<State_PlaceHide>(place, nullptr));
             g->stateMachine->SwitchState(std::make_shared<State_Pair_Hidden>());
         }},
        {"the girl in the dark", [](auto*, auto* g) { g->stateMachine->SwitchState(std::make_shared<State_LightGirl>()); }},
        {"the two at the printing machine",
         [](auto* b, auto* g) {
             b->stateMachine->SwitchState(std::make_shared<State_PrinterHandle>());
             g->stateMachine->SwitchState(std::make_shared<State_PrinterButton>());
         }},
        {"a pipe turning",
         [](auto* b, auto*) {
             auto pipe = std::make_shared<State_Pipe115>();
             // Set by hand, so that the pipe counts as turning without the machine itself.
             pipe->doingRotation = true;
             b->stateMachine->SwitchState(pipe);
         }},
        {"the other child may not be switched to", [](auto*, auto* g) { g->canChangeTo = false; }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Some rows change things that belong to the game and not to a child, such as the pause,
        // so each row starts from a new set-up.
        SetUp();
        MakePair(0, 5);
        c.setUp(boy, girl);
        const std::string boyState = boy->StateLabel(), girlState = girl->StateLabel();
        // Read before the key is pressed, because one row starts with a switch in progress. The
        // refusal has to leave the value as it was, not set it to false.
        const bool inProgress = CharacterControler::switchInPogress();
        PressSwitch();
        // Twenty steps give a switch that was merely delayed the time to show itself.
        Step(20);
        EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
        EXPECT_TRUE(boy->myState.isControlled);
        EXPECT_FALSE(girl->myState.isControlled);
        EXPECT_EQ(boy->StateLabel(), boyState);
        EXPECT_EQ(girl->StateLabel(), girlState);
        EXPECT_EQ(CharacterControler::switchInPogress(), inProgress);
    }
}

TEST_F(SwitchingTest, SwitchesArePausedHalfASecondAfterTheLastOne) {
    MakePair(0, 5);
    PressSwitch();
    ASSERT_EQ(CharacterControler::currentlyControlling(), girl);
    // These 13 steps and the one of the second press make 14, or 14/30 = 0.47 s, just under the
    // half second. Two more and the third press make 17, or 0.57 s, and control goes back.
    Step(13);  // 0.47 s since the switch
    PressSwitch();
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl) << "too early";
    Step(2);
    PressSwitch();
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
}

TEST_F(SwitchingTest, FreeBoyAndWaitingGirlExchangeMovementAndWaiting) {
    MakePair(0, 5);
    Pelvorn* shared = MakeFollowCamera({});
    // Both children share one camera, so the switch has to change its target rather than change
    // cameras.
    boy->camera2D = girl->camera2D = shared;
    CharacterControler* selected = nullptr;
    // Remembers the child named by the event, which shows that listeners hear of the new one and
    // not of the one left behind.
    CharacterEventsBroadcaster::characterEventsBroadcaster()->OnPlayerSelected.Subscribe(
        [&](CharacterControler* c) { selected = c; });
    PressSwitch();
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
    EXPECT_TRUE(girl->myState.isControlled);
    EXPECT_TRUE(boy->IsInState<State_Wait>());
    EXPECT_FALSE(boy->myState.isControlled);
    ASSERT_TRUE(Pelvorn::currentCamera);
    ASSERT_FALSE(Pelvorn::currentCamera->CameraTargets->empty());
    // The first target has to be the newly controlled child, otherwise the view would stay with
    // the one who now waits.
    EXPECT_EQ(Pelvorn::currentCamera->CameraTargets->front()->TargetTransform.get(), girl->transform());
    EXPECT_EQ(selected, girl);
}

TEST_F(SwitchingTest, APersistentStateIsKeptAndOnlyLosesTheInput) {
    MakePair(0, 5);
    // Unlike free movement, which turns into waiting, the ladder state stays. Replacing it would
    // take the boy off the ladder half way up.
    boy->stateMachine->SwitchState(OnBareLadder());
    PressSwitch();
    EXPECT_TRUE(boy->IsInState<State_Ladder>());
    EXPECT_FALSE(boy->myState.isControlled);
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
}

TEST_F(SwitchingTest, AStateWithoutPartnerIsKeptWithAWarning) {
    MakePair(0, 5);
    // This state has no counterpart for a child without control, so the switch logs a warning and
    // leaves it alone. Control still passes to the girl.
    boy->stateMachine->SwitchState(std::make_shared<State_StayInPlace>());
    engine::LogCapture log;
    PressSwitch();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "There is expected way to switch from current state: {0} Pls fix: State_StayInPlace"));
    EXPECT_TRUE(boy->IsInState<State_StayInPlace>());
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
}

TEST_F(SwitchingTest, APairStandingStillSwapsPlacesWithTheNewLeadInFront) {
    // The girl leads to the right, the boy 1.5 behind her.
    MakePair(0, 1.5f, false);
    // The girl leads here, so the boy is the one who has to come to the front.
    MakeHoldingHands(girl);
    Step();
    ASSERT_TRUE(boy->IsInState<State_MoveAfter>());
    PressSwitch();
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_EQ(boy->myState.roleInPair, Role::Lead);
    EXPECT_TRUE(girl->IsInState<State_MoveAfter>());
    EXPECT_EQ(girl->myState.roleInPair, Role::Follow);
    // The places change by tweens under this name while the new states are already in force, so
    // the positions are checked after they are done.
    EXPECT_TRUE(engine::tweens::Runner().IsRunning("Switch"));
    Step(21);  // 0.73 s: the tweens of 0.667 s are done
    // The middle of the old places is (0 + 1.5) / 2 = 0.75. The new ones lie 1.2 to either side of
    // it: 1.95 for the boy in front and -0.45 for the girl behind, 2.4 apart.
    EXPECT_NEAR(X(boy), 1.95f, 0.01f);
    EXPECT_NEAR(X(girl), -0.45f, 0.01f);
    EXPECT_NEAR(X(boy) - X(girl), 2.4f, 0.01f);

    // The next switch waits 0.667 s after one with a placement.
    SetUp();
    MakePair(0, 1.5f, false);
    MakeHoldingHands(girl);
    Step();
    PressSwitch();
    // With the second press this makes 19 steps, or 0.63 s, which would be enough after a switch
    // without placement but falls short of 0.667 s. The press after two more steps comes at 22, or
    // 0.73 s.
    Step(18);  // 0.63 s
    PressSwitch();
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
    Step(2);
    PressSwitch();
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
}

TEST_F(SwitchingTest, ManualSwitchHandsControlWithoutTouchingStates) {
    MakePair(0, 5);
    engine::LogCapture log;
    // Unlike the key, this moves the control alone: the boy stays in free movement without input
    // and the girl goes on waiting though she is controlled. A caller has to set fitting states
    // itself, as MakeHoldingHands does.
    CharacterControler::ManualSwitch(boy, girl, true);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    EXPECT_TRUE(girl->myState.isControlled);
    EXPECT_FALSE(boy->myState.isControlled);
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    // No switch is left in progress, which would make the next press of the key be refused.
    EXPECT_FALSE(CharacterControler::switchInPogress());
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "CharacterEventsBroadcaster missing"));
}

}  // namespace
}  // namespace tavlin::test
