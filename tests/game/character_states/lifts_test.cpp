// The lifts: the girl walks to her spot and stands ready, the boy jumps with her lift onto a
// high ledge or a ladder; the paired press, the advance switch key, the facings, the ladder's
// own climb after the catch, a spot that lifts once, and a jump that ends while the boy is not
// the one played.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_help_jump_to_ladder.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_ledge_jumping.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/ledge_fixture.h"

namespace tavlin::test {
namespace {

// Plays the two-child jumps from the girl's help to the boy's landing, at a ledge built by the
// base fixture or at a ladder spot built here. A test either presses the action key and lets the
// game choose the states, or switches a child into a state directly to start from the middle of
// the sequence. The boy's jump relies on the girl being ready first, so the tests wait for her
// ready flag or start her through GirlHelpsAtLedge. MakeSpot fills the spot and ladder pointers
// that the ladder tests read afterwards.
class LiftsTest : public LedgeTest {
protected:
    // Skips the key press and returns once she has reached her place. The local owner ends with
    // this method, so the returned pointer is good only as long as her state machine keeps the
    // state.
    State_HelpJumpToLedge* GirlHelpsAtLedge() {
        auto help = std::make_shared<State_HelpJumpToLedge>(edge);
        girl->stateMachine->SwitchState(help);
        StepUntil([&] { return help->isReady; });
        return help.get();
    }
    // The spot below a ladder at x: the girl's point 0.6 right of it, the boy's 0.6 left.
    LadderJump* MakeSpot(float x, bool faceRight, bool autoclimb) {
        // The trigger zone is 3 wide and centred on x, so a spot at 3 reaches from 1.5 to 4.5. The
        // tests place the children by these limits.
        auto roots = LoadSceneText(R"({"name": "spot", "objects": [{"id": "spot", "name": "Spot", "tag": "LadderJump", "layer": )" +
                                   Layer() + R"(, "transform": {"position": [)" + Num(x) + R"(, -0.4, 0]},
            "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [3, 1.2], "offset": [0, 0.6]}},
                           {"type": "LadderJump", "id": "spot-c", "fields": {"startPositionGirl": [0.6, 0, 0], "startPositionBoy": [-0.6, 0, 0],
                            "faceRight": )" + (faceRight ? "true" : "false") + R"(, "autoclimb": )" + (autoclimb ? "true" : "false") +
                                   R"(}}]},)" + LadderObjects(0, 1.6f, "spot") + "]}");
        Step();
        // A scene that fails to load leaves both pointers null. A ladder that is not null
        // therefore also proves the spot.
        spot = roots.empty() ? nullptr : roots[0]->GetComponent<LadderJump>();
        ladder = spot ? spot->ladder.get() : nullptr;
        return spot;
    }
    LadderJump* spot = nullptr;
};

TEST_F(LiftsTest, OnePressOfTheLeadingBoySendsTheGirlToHelpAndStartsHisJumpThreeFramesLater) {
    MakePair(-0.6f, -1.1f);
    MakeLedge(0, {.high = true});
    // The roles are set by hand, so this pair starts without the pairing routine and its waits.
    boy->myState.roleInPair = CharacterState::Role::Lead;
    girl->myState.roleInPair = CharacterState::Role::Follow;
    girl->stateMachine->SwitchState(std::make_shared<State_MoveAfter>());
    Step(2);
    Press({.actionButtonDown = true});
    EXPECT_TRUE(girl->IsInState<State_HelpJumpToLedge>());
    EXPECT_FALSE(boy->myState.inPair());
    // Press has already run the frame in which the girl changed state, so the count starts after
    // that frame. The limit of 10 makes a jump that never starts fail quickly.
    const int frames = StepUntil([&] { return boy->IsInState<State_LedgeJumping>(); }, 10);
    EXPECT_EQ(frames, 3) << "three frames after the press";
    StepUntil([&] { return !boy->IsInState<State_LedgeJumping>(); });
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_NEAR(X(boy), 0, 0.05f);
    EXPECT_NEAR(Y(boy), -0.4f, 0.05f) << "the landing spot of this edge lies at its foot";
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_NEAR(X(girl), 0.8f, 0.25f);
    // The spot has lifted once: its zone is off and offers no prompt.
    EXPECT_FALSE(edge->GetComponent<engine::Collider2D>()->enabled());
    Step(2);
    EXPECT_EQ(edge->ResolveDownLedge(boy, true), nullptr);
    // A key absent from the map and a key stored as false both mean that no prompt is shown.
    // Looking it up with find adds no entry.
    auto it = boy->visualButtonsInUse.find(GameKeySprites::Action);
    EXPECT_TRUE(it == boy->visualButtonsInUse.end() || !it->second);
}

// The parameter tells whether the switch key is pressed inside the accepting part of the jump
// (true) or before it (false).
class FrontloadTest : public LiftsTest, public testing::WithParamInterface<bool> {};

TEST_P(FrontloadTest, TheSwitchKeyCountsOnlyInTheLastPartOfTheJump) {
    const bool inWindow = GetParam();
    MakePair(-2, -1.5f);
    MakeLedge(0, {.high = true});
    GirlHelpsAtLedge();
    auto jump = std::make_shared<State_LedgeJumping>(edge);
    boy->stateMachine->SwitchState(jump);
    // The early press comes as soon as he is in the air, the late one as soon as the jump accepts
    // the key.
    StepUntil([&] { return inWindow ? jump->isAcceptingFrontloadInput : jump->isJumping; });
    ASSERT_TRUE(boy->IsInState<State_LedgeJumping>());
    Press({.characterSwitchDown = true});
    EXPECT_EQ(jump->wasFrontloadInputRecieved, inWindow);
    StepUntil([&] { return !boy->IsInState<State_LedgeJumping>(); });
    // An accepted press takes effect only when the jump is over: control passes to the girl, who
    // goes on to her waiting action, and the boy waits. A press that came too early is dropped,
    // not kept for later, and the boy simply moves freely again.
    EXPECT_EQ(girl->myState.isControlled, inWindow);
    EXPECT_EQ(girl->IsInState<State_WaitAndExecute>(), inWindow);
    EXPECT_EQ(boy->IsInState<State_Wait>(), inWindow);
    EXPECT_EQ(boy->IsInState<State_FreeMove>(), !inWindow);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndInsideTheWindow, FrontloadTest, testing::Bool());

TEST_F(LiftsTest, AJumpEndingWhileTheBoyIsNotPlayedIsLoggedAndLeavesTheGirlAsSheIs) {
    MakePair(-2, -1.5f);
    MakeLedge(0, {.high = true});
    GirlHelpsAtLedge();
    // Control is swapped only after the girl stands ready, so the jump is the one thing that runs
    // under the wrong owner.
    girl->myState.isControlled = true;
    boy->myState.isControlled = false;
    // Opened before the jump starts, so it catches what is logged on the way as well as at the
    // end.
    engine::LogCapture log;
    boy->stateMachine->SwitchState(std::make_shared<State_LedgeJumping>(edge));
    StepUntil([&] { return !boy->IsInState<State_LedgeJumping>(); });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Boy finished ledge jumping while not being controlled. Something is wrong."));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Boy did ledge jump while not being controlled"));
    EXPECT_TRUE(boy->IsInState<State_FreeMove>()) << "he still goes on";
    EXPECT_TRUE(girl->IsInState<State_HelpJumpToLedge>());
}

TEST_F(LiftsTest, AtALadderSpotSheHelpsHeCatchesTheLadderAndClimbsOnByHimself) {
    // Both children start inside the zone, which begins at 1.5. The girl is the one played, so the
    // first press is hers.
    MakePair(1.6f, 2.2f, /*boyControlled=*/false);
    MakeSpot(3, /*faceRight=*/true, /*autoclimb=*/true);
    ASSERT_NE(ladder, nullptr);
    Step(20);  // past the switching delay
    Press({.actionButtonDown = true});
    ASSERT_TRUE(girl->IsInState<State_HelpJumpToLadder>());
    StepUntil([&] { return spot->liftReady; });
    EXPECT_TRUE(boy->myState.isControlled) << "control went to the boy";
    // The spot at 3 plus her start point of 0.6 gives 3.6.
    EXPECT_NEAR(X(girl), 3.6f, 0.2f);
    EXPECT_TRUE(girl->movement->isGoingRight()) << "with faceRight she keeps the way she came";
    engine::LogCapture log;
    // The same key now belongs to the boy, since control moved to him when she became ready.
    Press({.actionButtonDown = true});
    ASSERT_TRUE(boy->IsInState<State_LadderJumping>());
    StepUntil([&] { return !boy->IsInState<State_LadderJumping>(); });
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Boy catched ladder, action"));
    ASSERT_TRUE(boy->IsInState<State_Ladder>());
    EXPECT_TRUE(boy->movement->isGoingRight());
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_FALSE(spot->GetComponent<engine::Collider2D>()->enabled()) << "the spot lifts once";
    const float caught = Y(boy);
    // Press left an empty record, so no stick is held in these frames and the rise comes from
    // autoclimb alone.
    Step(20);
    EXPECT_GT(Y(boy), caught + 0.1f) << "autoclimb";
}

TEST_F(LiftsTest, TheBoyAloneAtALadderSpotCallsForHelpUnlessSheIsAlreadyHelpingThere) {
    // The boy stands inside the zone and the girl far outside it, so he counts as alone.
    MakePair(2.4f, -6);
    MakeSpot(3, false, false);
    auto* alone = spot->gameObject()->AddComponent<GameplayAction>();
    spot->boyAloneAction = alone;
    Step(2);
    Press({.actionButtonDown = true});
    EXPECT_EQ(alone->timesUsed, 1);
    girl->transform()->SetPosition({2.2f, -0.4f, 0});
    Step(2);
    // No frame runs between this switch and the press. She is in the helping state but still has
    // to walk from 2.2 to 3.6, so she is not ready yet.
    girl->stateMachine->SwitchState(std::make_shared<State_HelpJumpToLadder>(spot));
    Press({.actionButtonDown = true});
    EXPECT_EQ(alone->timesUsed, 1) << "helping but not ready: nothing";
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
}

}  // namespace
}  // namespace tavlin::test
