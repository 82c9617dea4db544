// The children on the conveyor belt: the action that puts them there, the girl's walk that
// never turns and dies down gently, the prompts she resolves there, and the boy who keeps his
// distance behind her whichever way he faces.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/conveyor_actions.h"
#include "game/character_states/ladder.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_tasmociag_freemove.h"
#include "game/character_states/state_tasmociag_freemove_move_after.h"
#include "game/characters/animations.h"
#include "game/mechanisms/conveyor_belt.h"
#include "game/mechanisms/teleporter.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

// Most tests here build their scene through StartBelt, then drive it with Hold and Step and read
// the two children's states, positions and animation requests. The last test needs no children and
// works on a belt object alone.
class TasmociagTest : public PairTest {
protected:
    // The boy at 0 steered, the girl at 3 facing him; then the belt section starts.
    void StartBelt(int girlOrder = 5) {
        MakePair(0, 3);
        // The flip leaves her looking at the boy, to the left. The start action must turn her
        // itself, so a girl who goes right afterwards proves that it did.
        girl->movement->Flip();
        girl->GetComponentInChildren<engine::MeshRenderer>()->SetSortingOrder(girlOrder);
        auto* start = engine::GameObject::Create("Belt start")->AddComponent<GA_Start_Tasmociag>();
        Step();
        start->Action(nullptr);
    }
    // Gives null when the girl is in a state of another class, which also makes it a check that
    // she is still on the belt. The pointer is only borrowed: it holds no share in the state, so
    // don't keep it across a change of state.
    State_TasmociagFreemove* Belt() const { return dynamic_cast<State_TasmociagFreemove*>(girl->currentState().get()); }
    // Looks at the request the animator was last given, not at the track that is playing, and
    // answers false when there is no request or it has no record. Tests that care about the track
    // itself read leadEntry() as well.
    static bool PlaysTagged(CharacterControler* c, const char* tag) {
        const AnimationRequest& r = c->animator->currentParameters;
        return r && r->currentData && r->currentData->HasTag(tag);
    }
};

TEST_F(TasmociagTest, TheStartPutsTheGirlInFrontAndNeitherStateCountsAsItsOriginal) {
    // Order 0 is picked because one below it is -1, which a floor at 1 would have raised. One
    // below the default 5 is 4, where such a floor would not show.
    StartBelt(0);
    // Drawn just behind her, with no floor at 1 as following has.
    EXPECT_EQ(boy->GetComponentInChildren<engine::MeshRenderer>()->sortingOrder(), -1);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    EXPECT_EQ(girl->myState.roleInPair, Role::Lead);
    EXPECT_EQ(boy->myState.roleInPair, Role::Follow);
    EXPECT_TRUE(girl->movement->isGoingRight());
    EXPECT_TRUE(boy->movement->isGoingRight());
    EXPECT_TRUE(girl->movement->maxLeft);
    // StateClassOf names the exact class, while the casts below would also accept a derived one.
    // Together they show that the belt states do not descend from the free states, so code that
    // asks for State_FreeMove or State_MoveAfter does not find them here.
    EXPECT_EQ(StateClassOf(girl->currentState().get()), "State_TasmociagFreemove");
    EXPECT_EQ(StateClassOf(boy->currentState().get()), "State_TasmociagFreemoveMoveAfter");
    EXPECT_FALSE(dynamic_cast<State_FreeMove*>(girl->currentState().get()));
    EXPECT_FALSE(dynamic_cast<State_MoveAfter*>(boy->currentState().get()));
    EXPECT_FALSE(girl->IsInState<State_FreeMove>());
    // Their records are empty: the class names alone bring them back.
    EXPECT_EQ(Belt()->ProcessSave(), "");
    EXPECT_EQ(dynamic_cast<ISaveState*>(boy->currentState().get())->ProcessSave(), "");
    // The rule against two free children does not take the belt's follower for one.
    Step(40);
    EXPECT_EQ(StateClassOf(boy->currentState().get()), "State_TasmociagFreemoveMoveAfter");
}

TEST_F(TasmociagTest, TheStickLeftWalksBackFacingTheBeltAndPlaysTheIdle) {
    StartBelt();
    const float before = X(girl);
    Hold({.leftStick = {-1, 0}});
    Step(20);
    // She moves at least half a unit to the left within 20 frames, yet the next line still finds
    // her facing right: on the belt the direction of walking and the direction of facing are
    // separate.
    EXPECT_LT(X(girl), before - 0.5f);
    EXPECT_TRUE(girl->movement->isGoingRight());
    EXPECT_TRUE(PlaysTagged(girl, "Idle"));
    EXPECT_EQ(girl->animator->leadEntry()->animationName(), "Idle");
    Hold({.leftStick = {1, 0}});
    Step(30);
    EXPECT_TRUE(PlaysTagged(girl, "Fast"));
    Hold({});
    // A full stick dies down from 1 to 0 at 2.25 per second, which takes about 0.44 s or 14
    // frames. Forty frames therefore leave her at rest, and the speed can be compared with exactly
    // 0.
    Step(40);
    EXPECT_EQ(girl->movement->currentSpeed(), 0);
    // Standing on the belt is a walk, where free movement would stand idle.
    ASSERT_NE(girl->animator->leadEntry(), nullptr);
    EXPECT_EQ(girl->animator->leadEntry()->animationName(), "Walk");
}

TEST_F(TasmociagTest, AReleasedStickDiesDownAtTwoAndAQuarterPerSecond) {
    StartBelt();
    Hold({.leftStick = {1, 0}});
    Step(30);
    State_TasmociagFreemove* state = Belt();
    // Checked before use, since the pointer is null if she has left the belt state during the 30
    // frames of walking.
    ASSERT_NE(state, nullptr);
    Hold({});
    Step();
    // One frame is 1/30 s, so the kept stick value falls by 0.075 each time: 0.925 after the first
    // frame and 0.85 after the second.
    EXPECT_NEAR(state->lastX, 1 - 2.25f / 30, 1e-4f);
    Step();
    EXPECT_NEAR(state->lastX, 1 - 2 * 2.25f / 30, 1e-4f);
    Step(12);
    // Fourteen frames would take off 14 * 0.075 = 1.05, more than the 1 there was. A result of 0
    // shows that the fall stops at zero and does not run on to -0.05.
    EXPECT_NEAR(state->lastX, 0, 1e-4f);
}

TEST_F(TasmociagTest, TheBoyKeepsHisDistanceBehindHerWhicheverWayHeFaces) {
    StartBelt();
    // Turned after the belt has started, because the start itself makes him face right. From here
    // on his distance cannot depend on his facing.
    boy->movement->Flip();  // he now faces away from her
    Hold({.leftStick = {1, 0}});
    Step(45);
    EXPECT_FALSE(boy->movement->isGoingRight());  // never turned towards her
    // She leads to the right, so behind her means a smaller x. The tolerance of 0.15 leaves room
    // for the gap to vary a little while both are moving.
    EXPECT_NEAR(X(boy), X(girl) - State_TasmociagFreemoveMoveAfter::boyMinimumDistance, 0.15f);
    // She stops: he keeps the speed he had, and the two stand apart as they were.
    Hold({});
    Step(40);
    EXPECT_NEAR(X(boy), X(girl) - State_TasmociagFreemoveMoveAfter::boyMinimumDistance, 0.15f);
}

TEST_F(TasmociagTest, PromptsOnTheBeltSkipTheOpenTestAndTheHoldLadder) {
    // One prompt and one input for each case. The key is the slot the prompt takes among the
    // girl's buttons, and expected is the class name of the state she should go to, with an empty
    // name when no new state is to come out.
    struct Case {
        const char* what;
        GameKeySprites key;
        TriggerType type;
        const char* object;  // "full", "plain", "ladder"
        InputFlags input;
        const char* expected;
    };
    using K = GameKeySprites;
    using T = TriggerType;
    // Both passages are closed, so reaching a teleport state proves that the open flag is not
    // asked about here. The two ladder-foot cases differ only in input: a held touch gives
    // nothing, while the stick pushed up starts the climb.
    const Case cases[] = {
        {"up into a closed full passage", K::TransportUp, T::Teleport, "full", {.leftStick = {0, 1}}, "State_Teleport"},
        {"down into a closed plain passage", K::TransportDown, T::Teleport, "plain", {.leftStick = {0, -1}},
         "State_Teleport_Simplified"},
        {"a hold at a ladder's foot", K::TransportUp, T::LadderTrigger, "ladder", {.holdTouchDown = true}, ""},
        {"up at a ladder's foot", K::TransportUp, T::LadderTrigger, "ladder", {.leftStick = {0, 1}}, "State_GetOnLadder"},
        {"action at a ladder to push", K::Action, T::PushPullLadder, "ladder", {.actionButtonDown = true},
         "State_PushPullLadder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again by hand because the framework calls it once for the whole test, not once for
        // each case. Every case then starts with its own pair and belt.
        SetUp();
        StartBelt();
        engine::GameObject* thing = engine::GameObject::Create("Thing");
        const std::string object = c.object;
        if (object == "full") thing->AddComponent<Teleporter>()->teleporterOpen = false;
        if (object == "plain") thing->AddComponent<Teleporter_Simplified>()->teleporterOpen = false;
        if (object == "ladder")
            thing->AddComponent<LadderTrigger>()->ladder = engine::GameObject::Create("Ladder")->AddComponent<Ladder>();
        SpriteCanvasTarget* shown = engine::GameObject::Create("Prompt")->AddComponent<SpriteCanvasTarget>();
        // The prompt is put together by hand: still open, with its type and the object it belongs
        // to, so no trigger has to be walked into.
        shown->done = false;
        shown->parameters.type = c.type;
        shown->parameters.usedComponent = thing;
        // Entering the prompt straight into her map is what makes it available to the state, under
        // the key that the case names.
        girl->visualButtonsInUse[c.key] = shown;
        engine::LogCapture log;
        Hold(c.input);
        // The state is asked directly and the answer is only inspected: she is not switched into
        // it. No frame runs between Hold and this call, so nothing else can use up the input
        // first.
        ChildStatePtr next = Belt()->ExecuteState(*girl);
        // Lets go of the input so that it does not carry over into the next case.
        Hold({});
        EXPECT_EQ(StateClassOf(next.get()), c.expected);
        EXPECT_FALSE(log.Contains("return pushpull"));
    }
}

TEST_F(TasmociagTest, TakenOffTheBeltAnObjectRidesAgainAtItsNextTouch) {
    engine::GameObject* o = engine::GameObject::Create("Belt");
    auto* belt = o->AddComponent<ConveyorBelt>();
    // The crate carries the same tag as the one listed here, which lets the belt take it on.
    belt->tags = {"ClimbableChest"};
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->SetTag("ClimbableChest");
    auto* box = crate->AddComponent<engine::BoxCollider2D>();
    // The touch is reported by calling the handler directly, so the test does not depend on the
    // physics step finding an overlap.
    belt->OnTriggerStay2D(box);
    auto* off = o->AddComponent<GA_RemoveFromConvBelt>();
    off->conv = belt;
    off->target = crate;
    Step();
    off->Action(nullptr);
    EXPECT_TRUE(belt->standingOn.empty());
    belt->OnTriggerStay2D(box);
    // Exactly one entry again: removal takes the crate off the list but does not bar it from being
    // listed at the next contact.
    EXPECT_EQ(belt->standingOn.size(), 1u);
}

}  // namespace
}  // namespace tavlin::test
