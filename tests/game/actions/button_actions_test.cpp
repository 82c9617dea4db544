// The button and handle actions: the paired buttons' hand-over, double press and timers (which
// stand still while play is paused), the kept-pressed button's early chain, and the handle's
// direction order with its frame of idle on a reversal.
#include <gtest/gtest.h>

#include "game/actions/button_actions.h"
#include "game/actions/ga_player_2player_button.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_handle.h"
#include "game/character_states/state_play_anim.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_button.h"
#include "game/character_states/state_wait_in_button.h"
#include "game/characters/animations.h"
#include "game/characters/prop_animation.h"
#include "game/tavlin_game.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

// Puts a pair of children and a few props into a world, starts an action on a child and steps
// frames until the child's state shows how far it has come. Probe actions stand at the ends of the
// chains and count their runs, so a test can tell when a chain was released and that it ran only
// once. The child walks to the prop first, so the tests wait on a state and not on a fixed number
// of frames, and count frames only from there.
class ButtonActionsTest : public PairTest {
protected:
    template <class A> static A* Make(const char* name, float x) {
        auto* a = engine::GameObject::Create(name)->AddComponent<A>();
        a->transform()->SetPosition({x, -0.4f, 0});
        return a;
    }
};

// The parameter says whether a cutscene interrupts the press. The frame counts after it are the
// same in both runs, which is what shows that the timers stood still.
class PairedButtonsTest : public ButtonActionsTest, public testing::WithParamInterface<bool> {};

TEST_P(PairedButtonsTest, TheFirstHandsOverTheSecondPressesBothAndTheTimersCountPlayOnly) {
    const bool paused = GetParam();
    MakePair(0, -3);
    auto* mine = Make<GA_Player_2Player_Button>("BoyButton", 2);
    auto* hers = Make<GA_Player_2Player_Button>("GirlButton", -5);
    mine->otherButton = hers;
    hers->otherButton = mine;
    ProbeAction* next = MakeProbe("Next");
    ProbeAction* back = MakeProbe("Back");
    // Only her button has a chain, so a run of either probe comes from the second press and not
    // from the boy's.
    hers->nextAction = next;
    hers->actionOnReturn = back;
    mine->Action(boy->gameObject());
    StepUntil([&] { return girl->myState.isControlled && boy->IsInState<State_WaitForButton>(); });
    auto* waiting = dynamic_cast<State_WaitForButton*>(boy->currentState().get());
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->done);
    EXPECT_NEAR(X(boy), 2, 0.35f);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl) << "the first child hands control over";
    // Kept to check at the end that she gets this very state object back and not a new one of the
    // same kind.
    const ChildStatePtr herState = girl->currentState();
    hers->Action(girl->gameObject());
    StepUntil([&] { return girl->IsInState<State_Play_Anim>(); });
    ASSERT_TRUE(boy->IsInState<State_Play_Anim>()) << "both press";
    EXPECT_EQ(mine->usingchar.get(), nullptr);
    EXPECT_EQ(next->runs, 0);
    if (paused) {
        // A cutscene shuts play without stopping time.
        TavlinGame::isShowingCutscene(true);
        Step(60);
        TavlinGame::isShowingCutscene(false);
        EXPECT_EQ(next->runs, 0) << "frames without play do not count";
    }
    // The frames bracket each timer: the chain has not run after 12 frames and has run once by 18,
    // and the return action follows by 34. A timer that had counted the 60 cutscene frames would
    // fail the first check.
    Step(12);
    EXPECT_EQ(next->runs, 0);
    Step(6);
    EXPECT_EQ(next->runs, 1) << "re-armed after 0.5 s";
    EXPECT_EQ(back->runs, 0);
    Step(16);
    EXPECT_EQ(back->runs, 1) << "released after 1 s";
    EXPECT_EQ(girl->currentState(), herState);
    // The two end differently: she returns to the state she had, while he is left waiting because
    // control passed to her.
    EXPECT_TRUE(boy->IsInState<State_Wait>());
}

INSTANTIATE_TEST_SUITE_P(RunningAndPaused, PairedButtonsTest, testing::Bool());

TEST_F(ButtonActionsTest, AKeptPressRunsTheChainAtOnceAPlainOneWhenThePressEnds) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "plain");
        // The framework has already called this once for the test; calling it again gives each
        // pass a fresh world, without the button and children of the pass before.
        SetUp();
        MakePair(0, -4);
        auto* button = Make<GA_Button>("Button", 1.5f);
        button->dontStopPushing = keep;
        button->animationOnStop = {"Button", "Hold"};
        ProbeAction* next = MakeProbe("Next");
        button->nextAction = next;
        const ChildStatePtr before = boy->currentState();
        button->Action(boy->gameObject());
        EXPECT_EQ(next->runs, 0) << "the chain is held";
        StepUntil([&] { return !boy->IsInState<State_GoToPoint>(); });
        Step(2);
        // Two frames after the walk ends the kept press has already run its chain, while the plain
        // one is still pressing and has run nothing.
        EXPECT_EQ(next->runs, keep ? 1 : 0);
        EXPECT_EQ(boy->IsInState<State_Wait_In_Button>(), keep);
        // A kept press leaves him in the button's waiting state, so the checks on his return apply
        // to the plain button only.
        if (keep) continue;
        StepUntil([&] { return next->runs > 0; });
        EXPECT_EQ(boy->currentState(), before) << "back to the state he had";
        EXPECT_TRUE(boy->myState.isControlled);
    }
}

TEST_F(ButtonActionsTest, AHandleReversalPassesThroughOneFrameOfIdleAndActsOncePerPush) {
    MakePair(0, -4);
    // The handle action refers to the animations and their container by the ids given in the same
    // object, so those ids and the references have to change together.
    auto roots = LoadSceneText(R"({"name": "h", "objects": [{"id": "hd", "name": "Handle", "transform": {"position": [0.5, 0, 0]},
      "components": [{"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Idle", "loop": true}},
                     {"type": "AnimationsContainer", "id": "hd-ct", "fields": {"transitionTable": "animations/walker_table"}},
                     {"type": "Animations", "id": "hd-an"},
                     {"type": "GA_Handle", "fields": {"handle": {"$ref": "hd-an"}, "handleContainer": {"$ref": "hd-ct"}, "continious": true}}]}]})");
    auto* handle = roots[0]->GetComponent<GA_Handle>();
    ProbeAction* left = MakeProbe("Left");
    ProbeAction* right = MakeProbe("Right");
    handle->actionOnLeft = left;
    handle->actionOnRight = right;
    Step(2);
    handle->Action(boy->gameObject());
    StepUntil([&] { return boy->IsInState<State_Handle>(); });
    ASSERT_TRUE(boy->IsInState<State_Handle>());
    Animations* prop = handle->handle.get();
    // The records are looked up by the handle's own tags and compared by identity with what is
    // playing, so the test does not depend on animation names.
    const AnimRecord idle = FindPropTags(prop, handle->idleHandleTags);
    const AnimRecord push = FindPropTags(prop, handle->pushHandleTags);
    const AnimRecord pull = FindPropTags(prop, handle->pullHandleTags);
    // Gives null while nothing has been played yet, so a comparison with a record fails instead of
    // reading through a null pointer.
    auto playing = [&] { return prop->currentParameters ? prop->currentParameters->data() : nullptr; };
    Hold({.leftStick = {-1, 1}});  // diagonal: the horizontal direction wins
    Step(5);
    EXPECT_EQ(playing(), push);
    // The stick has been held for five frames and the action has still run only once: it follows
    // the push, not the frame.
    EXPECT_EQ(left->runs, 1);
    Hold({.leftStick = {1, 0}});
    // Frames are stepped one at a time here because the idle between push and pull lasts a single
    // frame; a longer step would miss it.
    Step();
    EXPECT_EQ(playing(), idle) << "one frame of idle";
    Step();
    EXPECT_EQ(playing(), pull);
    EXPECT_EQ(right->runs, 1);
    Press({.specialActionDown = true});
    EXPECT_TRUE(boy->IsInState<State_FreeMove>()) << "back to the state he had";
}

}  // namespace
}  // namespace tavlin::test
