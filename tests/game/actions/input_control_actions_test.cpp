// Taking and giving back the controls, with and without letting walking children stop first,
// and the small locks (walking only right, arrest immunity).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/actions/input_control_actions.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_stop_to_remove_input.h"
#include "game/character_states/state_wait.h"
#include "game/mechanisms/escapable_blocker.h"
#include "engine/physics/box_collider_2d.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;

class InputControlActionsTest : public PairTest {
protected:
    // Leaves useWithBoy and useWithGirl at their defaults, which take both children; tests that
    // want fewer switch them off. The object's name matters too, as an error text checked further
    // down quotes it.
    GA_Player_Remove_Input* Remover(bool decelerate, ProbeAction* next = nullptr) {
        auto* a = GameObject::Create("Remover")->AddComponent<GA_Player_Remove_Input>();
        a->useDecelleration = decelerate;
        a->nextAction = next;
        return a;
    }
    static std::string Cls(const CharacterControler* c) { return c->StateLabel(); }
};

TEST_F(InputControlActionsTest, TakingTheControlsParksTheChosenChildrenByTheirStates) {
    struct Case {
        const char* what;
        bool girlFollows;   // the girl holds the boy's hand
        bool withGirl, withBoy;
        const char* girlAfter;
        const char* boyAfter;
        bool boyControlledAfter;
    };
    // A following girl keeps State_MoveAfter instead of being parked, but she is still
    // uncontrolled and locked like in the other rows. When only the girl is taken, the boy goes on
    // in free movement under control.
    for (Case c : {Case{"both, apart", false, true, true, "State_Wait", "State_Wait", false},
                   Case{"both, the girl following", true, true, true, "State_MoveAfter", "State_Wait", false},
                   Case{"the girl only", false, true, false, "State_Wait", "State_FreeMove", true}}) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once before the body. Running it again before
        // MakePair gives each case new children, not the ones the previous case left parked and
        // locked.
        SetUp();
        MakePair(0, -2);
        if (c.girlFollows) girl->stateMachine->SwitchState(std::make_shared<State_MoveAfter>());
        auto* next = MakeProbe("next");
        auto* remove = Remover(false, next);
        remove->useWithGirl = c.withGirl;
        remove->useWithBoy = c.withBoy;
        remove->Action(nullptr);
        EXPECT_EQ(Cls(girl), c.girlAfter);
        EXPECT_EQ(Cls(boy), c.boyAfter);
        EXPECT_FALSE(girl->myState.isControlled);
        EXPECT_EQ(boy->myState.isControlled, c.boyControlledAfter);
        EXPECT_FALSE(girl->canChangeTo);
        // The lock follows the choice: canChangeTo turns false exactly for the children that were
        // taken, so the boy keeps his when only the girl is chosen.
        EXPECT_EQ(boy->canChangeTo, !c.withBoy);
        // This records who was in control at the moment of the use. It is true even in the row
        // where the boy is not taken.
        EXPECT_TRUE(remove->boyIsControled);
        // Without deceleration the chain goes on inside the call; no frame has been stepped yet.
        EXPECT_EQ(next->runs, 1);
        // The remembered state is what the regain actions later go back to. It is compared only
        // where the boy was taken.
        if (c.withBoy) {
            EXPECT_EQ(StateClassOf(remove->boyLastState().get()), "State_FreeMove");
        }
    }
}

TEST_F(InputControlActionsTest, WithDecelerationTheChainWaitsForTheWalkingChild) {
    MakePair(0, -3);
    // A speed of 3 makes the boy a walking child, so he has to pass through
    // State_StopToRemoveInput before he can be parked.
    boy->movement->SetCurrentSpeed(3);
    auto* next = MakeProbe("next");
    auto* remove = Remover(true, next);
    remove->Action(nullptr);
    EXPECT_EQ(Cls(boy), "State_StopToRemoveInput");
    EXPECT_EQ(Cls(girl), "State_Wait");  // already still: marked and parked with the boy later
    // The girl counts as stopped from the start. The chain then waits for the boy alone; if she
    // were not marked, it would hang on a report that a resting child has no reason to send.
    EXPECT_TRUE(remove->isGirlDeaccelerated);
    EXPECT_EQ(next->runs, 0);
    // The loop ends at the first run or after 60 frames, so a chain that never goes on fails at
    // the next check instead of hanging the test.
    for (int i = 0; i < 60 && next->runs == 0; ++i) Step();
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(Cls(boy), "State_Wait");
    // A few frames more would reveal a second run, for example one for each child that came to
    // rest.
    Step(5);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(InputControlActionsTest, WithDecelerationAndEveryoneStillTheChainGoesOnOnceInTheCall) {
    MakePair(0, -3);
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());  // neither in free movement
    auto* next = MakeProbe("next");
    // No child here has a stop to report, so nothing later would wake the chain. It has to go on
    // within this call, and the frames stepped below show that it does not do so again.
    Remover(true, next)->Action(nullptr);
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(Cls(boy), "State_Wait");
    EXPECT_EQ(Cls(girl), "State_Wait");
    Step(3);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(InputControlActionsTest, WithDecelerationAndADelayTheNextActionWaitsAfterTheStop) {
    MakePair(0, -3);
    boy->movement->SetCurrentSpeed(3);
    auto* next = MakeProbe("next");
    auto* remove = Remover(true, next);
    remove->timeUntilNextAction = 1;
    remove->Action(nullptr);
    // Counts the frames until the boy is parked, because the delay is meant to start from his stop
    // and not from the use of the action.
    int framesToStop = 0;
    while (!boy->IsInState<State_Wait>() && framesToStop < 60) Step(), ++framesToStop;
    ASSERT_LT(framesToStop, 60);
    EXPECT_EQ(next->runs, 0);
    // At 30 frames a second, 25 frames are 0.83 s, still short of the delay of 1 s. The ten that
    // follow make 35 frames, or 1.17 s, by which time the next action must have run once.
    Step(25);
    EXPECT_EQ(next->runs, 0);
    Step(10);
    EXPECT_EQ(next->runs, 1);
}

TEST_F(InputControlActionsTest, ATargetRemoverWithoutAChildCallerStillParksAndGoesOn) {
    MakePair(0, -3);
    auto* next = MakeProbe("next");
    auto* remove = Remover(true, next);
    remove->useWithTarget = true;
    LogCapture log;
    // The lever is an object without a child on it, so no target can be taken. The action logs the
    // error but does not give up: it still parks both children and keeps the chain alive, since a
    // cutscene would otherwise stall here.
    remove->Action(GameObject::Create("Lever"));
    EXPECT_TRUE(log.Contains(LogType::Error, "has no child as its caller"));
    for (int i = 0; i < 30 && next->runs == 0; ++i) Step();  // the boy reports his rest
    EXPECT_EQ(Cls(boy), "State_Wait");
    EXPECT_EQ(Cls(girl), "State_Wait");
    EXPECT_EQ(next->runs, 1);
}

TEST_F(InputControlActionsTest, ATargetIsTakenAndGivenBack) {
    MakePair(0, -3);
    auto* remove = Remover(false);
    // With both children switched off, the caller is the one way in, so a parked girl can only
    // have come from useWithTarget.
    remove->useWithBoy = remove->useWithGirl = false;
    remove->useWithTarget = true;
    remove->Action(girl->gameObject());
    EXPECT_EQ(remove->target.get(), girl);
    EXPECT_EQ(Cls(girl), "State_Wait");
    EXPECT_FALSE(girl->canChangeTo);
    auto* back = GameObject::Create("Back")->AddComponent<GA_RegainTargetInput>();
    back->remover = remove;
    // Carries the value that canChangeTo gets back, which is why the girl's lock is expected to
    // open after the call.
    back->canChangeToTargetRestore = true;
    back->Action(nullptr);
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_FALSE(girl->myState.isControlled);  // the boy was the controlled child
    EXPECT_EQ(Cls(girl), "State_Wait");         // her remembered state

    // With the target gone there is nobody to give the controls back to. The regain then logs an
    // error naming both objects, itself as Back and its source as Remover.
    remove->target = nullptr;
    LogCapture log;
    back->Action(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "There is no target in remover that Back uses. Remover is: Remover"));
}

TEST_F(InputControlActionsTest, GivingBackRestoresFlagsAndInstallsOverriddenStates) {
    struct Case {
        const char* what;
        bool overrideBoy;
        EnumState boyState;
        const char* boyAfter;
        bool boyControlled;
    };
    // Without an override the boy stays in State_Wait and only his control returns. Free movement
    // comes with control, following comes without it. State_Ladder is a value the action does not
    // handle: no state is installed and the boy is left uncontrolled.
    for (Case c : {Case{"no override: flags only", false, EnumState::State_FreeMove, "State_Wait", true},
                   Case{"boy to free movement", true, EnumState::State_FreeMove, "State_FreeMove", true},
                   Case{"boy to following", true, EnumState::State_MoveAfter, "State_MoveAfter", false},
                   Case{"a value it does not know", true, EnumState::State_Ladder, "State_Wait", false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakePair(0, -3);
        auto* remove = Remover(false);
        remove->Action(nullptr);
        auto* back = GameObject::Create("Back")->AddComponent<GA_Player_Regain_Input>();
        back->remover = remove;
        back->overrideBoyState = c.overrideBoy;
        back->boyState = c.boyState;
        // Both return flags are set so that the two locks are expected to open in each row,
        // whatever happens to the state, even for the value that the action does not know.
        back->canChangeToBoyReturn = back->canChagngeToGirlReturn = true;
        back->Action(nullptr);
        EXPECT_EQ(Cls(boy), c.boyAfter);
        EXPECT_EQ(Cls(girl), "State_Wait");
        EXPECT_EQ(boy->myState.isControlled, c.boyControlled);
        EXPECT_TRUE(boy->canChangeTo);
        EXPECT_TRUE(girl->canChangeTo);
    }
}

TEST_F(InputControlActionsTest, AHiddenGirlStaysLockedUntilGivenBackEvenByARegainWithoutRemover) {
    MakePair(0, -3);
    auto* place = GameObject::Create("Barrel")->AddComponent<HidingPlace>();
    // The girl has to be hidden before the remover runs. Parking her in State_Wait would pull her
    // out of the hiding place, so she keeps State_PlaceHide and the lock is put on that state.
    girl->stateMachine->SwitchState(std::make_shared<State_PlaceHide>(place, nullptr));
    auto* remove = Remover(false);
    remove->Action(nullptr);
    ASSERT_EQ(Cls(girl), "State_PlaceHide");
    // The lock sits on the state object itself: canChangeFrom keeps her from leaving it, while
    // canChangeTo in the other tests belongs to the character.
    EXPECT_FALSE(girl->currentState()->canChangeFrom);
    EXPECT_FALSE(girl->myState.isControlled);
    auto* back = GameObject::Create("Back")->AddComponent<GA_Player_Regain_Input>();
    LogCapture log;
    back->Action(nullptr);  // no remover: unlocks, then stops with an error
    EXPECT_TRUE(log.Contains(LogType::Error, "There is no input remover in the object: Back"));
    EXPECT_TRUE(girl->currentState()->canChangeFrom);
    // The regain stopped at its error before it reached the states, so the boy is still parked
    // although the girl's lock is open.
    EXPECT_EQ(Cls(boy), "State_Wait");
}

TEST_F(InputControlActionsTest, TheDummiesRegainResumesTheRememberedStates) {
    MakePair(0, -3);
    auto* remove = Remover(false);
    remove->Action(nullptr);
    // Keeps the shared pointer from before the return. The comparison below is by identity, so a
    // newly made State_FreeMove would fail it even though its label is the same.
    ChildStatePtr boyBefore = remove->boyLastState();
    auto* back = GameObject::Create("Back")->AddComponent<GA_Player_Regain_Input_For_Dummies>();
    back->remover = remove;
    back->returnOldFreeMove = true;
    back->Action(nullptr);
    EXPECT_EQ(boy->currentState(), boyBefore);  // the very state object
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_FALSE(girl->myState.isControlled);
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
    EXPECT_TRUE(boy->canChangeTo);

    // Both overrides: the boy gets control.
    remove->Action(nullptr);
    auto* both = GameObject::Create("Both")->AddComponent<GA_Player_Regain_Input_For_Dummies>();
    both->remover = remove;
    // The two flags contradict each other, and the boy's has to win so that exactly one child ends
    // up under control.
    both->overrideControlToBoy = both->overrideControlToGirl = true;
    Step();
    both->Action(nullptr);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_FALSE(girl->myState.isControlled);
}

TEST_F(InputControlActionsTest, TheDummiesRegainRefusesWithoutRemoverOrAtTheChangePlace) {
    MakePair(0, -3);
    auto* back = GameObject::Create("Back")->AddComponent<GA_Player_Regain_Input_For_Dummies>();
    {
        LogCapture log;
        back->Action(nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "There is no input remover in the object: Back"));
    }
    auto* remove = Remover(false);
    remove->Action(nullptr);
    // The children are put at the change place after the remover has run, so the refusal below
    // depends on their present states and not on the remembered ones.
    boy->stateMachine->SwitchState(std::make_shared<State_ChangeWait>());
    girl->stateMachine->SwitchState(std::make_shared<State_ChangeWait>());
    back->remover = remove;
    LogCapture log;
    back->Action(nullptr);
    // This refusal is a plain log entry, not an error, unlike the one for a lacking remover. It
    // leaves both the state and the lock set by the remover as they were.
    EXPECT_TRUE(log.Contains(LogType::Log, "We didn't regained control this way, because kids are in disguise"));
    EXPECT_EQ(Cls(boy), "State_ChangeWait");
    EXPECT_FALSE(boy->canChangeTo);
}

TEST_F(InputControlActionsTest, WalkOnlyRightKeepsTheFirstCallersMotor) {
    MakePair(0, -3);
    auto* a = GameObject::Create("Right")->AddComponent<GA_WalkOnlyRight>();
    a->Action(girl->gameObject());
    EXPECT_TRUE(girl->movement->walkOnlyRight);
    a->walkOnlyRight = false;
    // The boy is the caller now, but the action goes on using the motor it stored at the first
    // use. The new value therefore reaches the girl and clears her flag.
    a->Action(boy->gameObject());
    EXPECT_FALSE(girl->movement->walkOnlyRight);
    EXPECT_FALSE(boy->movement->walkOnlyRight);
    // This is what proves that the boy was not added. His flag was never turned on, so its being
    // false above would hold either way.
    ASSERT_EQ(a->targets.size(), 1u);
}

TEST_F(InputControlActionsTest, ArrestImmunityLastsFromTheLastUse) {
    MakePair(0, -3);
    auto* a = GameObject::Create("Immune")->AddComponent<GA_Prevent_Arrest>();
    a->useWithBoy = true;
    a->preventForSeconds = 1;
    a->Action(nullptr);
    EXPECT_TRUE(boy->arrestImmune);
    EXPECT_FALSE(girl->arrestImmune);
    Step(20);  // 0.67 s
    // The second use starts the second anew. Without that, the 40 frames since the first use, 1.33
    // s, would already have ended the immunity.
    a->Action(nullptr);
    Step(20);  // 1.33 s from the first use, 0.67 s from the second
    EXPECT_TRUE(boy->arrestImmune);
    // Twelve more frames make 32 since the second use, about 1.07 s, just past the limit of 1 s.
    Step(12);
    EXPECT_FALSE(boy->arrestImmune);
}

TEST_F(InputControlActionsTest, AnEscapableBlockerLetsChildrenThroughOnlyWhileOn) {
    struct Case {
        bool switchOn;
        bool through;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.switchOn);
        SetUp();
        MakePair(0, -6);
        GameObject* wall = Box("Wall", {1.5f, 0.3f}, {0.3f, 1.5f}, "Block");
        // Shares the wall's position but is much wider, 2.4 against 0.3, so a walking child is
        // inside the zone before he touches the wall and his collider can be ignored in time.
        GameObject* zoneObject = Box("WallZone", {1.5f, 0.3f}, {2.4f, 1.5f}, "Untagged");
        zoneObject->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* blocker = zoneObject->AddComponent<EscapableBlocker>();
        blocker->blocker = wall->GetComponent<engine::BoxCollider2D>();
        // Starts as the opposite of what the action has to set, so the check after the call cannot
        // pass without the action doing its work.
        blocker->on = !c.switchOn;
        GameplayAction* action = c.switchOn ? static_cast<GameplayAction*>(GameObject::Create("On")->AddComponent<GA_Switch_Escapable_On>())
                                            : GameObject::Create("Off")->AddComponent<GA_Switch_Escapable_Off>();
        // The cast is unchecked and serves both actions. It is valid only as long as
        // GA_Switch_Escapable_On derives from GA_Switch_Escapable_Off and shares its field.
        static_cast<GA_Switch_Escapable_Off*>(action)->escaplable = blocker;
        action->Action(nullptr);
        EXPECT_EQ(blocker->on, c.switchOn);
        Hold({.leftStick = {1, 0}});
        Step(60);
        Hold({});
        // Compares with the middle of the wall at 1.5: a boy who was stopped stays to its left
        // even after 60 frames of walking right, one who was let through is beyond it.
        EXPECT_EQ(X(boy) > 1.5f, c.through) << X(boy);
        EXPECT_TRUE(boy->movement->ignoredColliders.empty());  // leaving the zone clears it
    }
}

TEST_F(InputControlActionsTest, TheBaseRecordComesBackAfterARestore) {
    MakePair(0, -3);
    auto* remove = Remover(false);
    remove->timeUntilNextAction = 2;
    remove->nextAction = MakeProbe("next");
    remove->Action(boy->gameObject());
    // Saved in the middle of the delay: the action has been used once and its next action, two
    // seconds away, is still pending. Those two facts are what the copy must show.
    const std::string saved = remove->ProcessSave();
    // The copy is a fresh action without a delay, a next action or a use of its own, so the count
    // and the pending flag can only have come from the saved text. Saving it again has to give the
    // same text.
    auto* copy = Remover(false);
    copy->RestoreFromSave(saved);
    EXPECT_EQ(copy->timesUsed, 1);
    EXPECT_TRUE(copy->checkForNext);
    EXPECT_EQ(copy->ProcessSave(), saved);
}

}  // namespace
}  // namespace tavlin::test
