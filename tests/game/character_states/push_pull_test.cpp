// Pushing and pulling alone: the grab sides of a heavy object, what moves it and what holds
// it, the push sounds, the release and the free-movement prompt that starts it.
#include <gtest/gtest.h>

#include "game/character_states/state_free_move.h"
#include "game/character_states/state_push_pull.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/character_states/push_fixture.h"

namespace tavlin::test {
namespace {

// Grab puts the boy straight into State_PushPull, past the prompt and the key press; Holding
// builds the usual start on top of it. Tests then set the input with Hold, run steps and read the
// crate's place, the boy's state and the animation he plays. The raw state pointer both return is
// kept alive by the state machine alone, so it is good just while the boy remains in that state.
class PushPullTest : public PushTest {
protected:
    // The boy takes the crate by one side.
    State_PushPull* Grab(engine::BoxCollider2D* side) {
        auto state = std::make_shared<State_PushPull>(side, boy->transform()->position().y);
        boy->stateMachine->SwitchState(state);
        return state.get();
    }
    // The boy holds the crate at 0 by its left side, the hold key down for two steps.
    State_PushPull* Holding() {
        // He starts at -1.3, a little outside the grab point at -1.2, and the girl is far enough
        // away not to touch a sensor.
        MakePair(-1.3f, 8);
        Crate(0);
        Step();
        State_PushPull* state = Grab(pullPush->leftCollider.get());
        // Must be down before the next step, as a holder without the key lets go.
        Hold({.holdTouchHold = true});
        Step(2);
        return state;
    }
};

TEST_F(PushPullTest, SidesOffsetsAndOrdersByPlaceAndChild) {
    MakePair(0, 5);
    Crate(10);
    // The fixture gives the four side and child pairs different offsets and orders, so a right
    // answer proves that both the side and the child were taken into account.
    struct Case {
        float childX;
        CharacterControler** child;
        bool left;                  // the closest side
        engine::Vector2 offset;
        int order;
    };
    // The zones' centres are at 8.8 and 11.2: halfway (10) goes right.
    for (Case c : {Case{8.9f, &boy, true, {-1.2f, -0.4f}, 7}, Case{9.99f, &boy, true, {-1.2f, -0.4f}, 7},
                   Case{10, &boy, false, {1.2f, -0.4f}, 3}, Case{14, &girl, false, {1.1f, -0.4f}, 2},
                   Case{2, &girl, true, {-1.1f, -0.4f}, 8}}) {
        SCOPED_TRACE(c.childX);
        CharacterControler* child = *c.child;
        child->transform()->SetPosition({c.childX, -0.4f, 0});
        engine::BoxCollider2D* side = pullPush->GetClosestCollider(child);
        EXPECT_EQ(side, c.left ? pullPush->leftCollider.get() : pullPush->rightCollider.get());
        EXPECT_EQ(pullPush->GetMovementOffset(side, child), c.offset);
        EXPECT_EQ(pullPush->GetLayer(side, child), c.order);
    }
}

TEST_F(PushPullTest, TheStickMovesTheCrateUnlessBlockedOrOverNoGround) {
    struct Case {
        const char* what;
        float crateX;
        bool leftSide;     // the boy holds the left side, facing right
        float stick;
        float blockedSide; // 0: none
        int moved;         // sign of the crate's move, 0 held
        const char* tag;   // what the boy plays
    };
    // The last two rows put the crate at the same place near the left end of the ground. Pulling
    // left, the boy leads at -28.6 - 1.3 = -29.9 and there is no ground beyond him; pushing left,
    // he stands behind at -27.3 and the crate leads, with ground still ahead of it.
    const std::vector<Case> cases = {
        {"push right", 0, true, 1, 0, +1, "Push"},
        {"pull left, without turning", 0, true, -1, 0, -1, "Pull"},
        {"push left from the right side", 0, false, -1, 0, -1, "Push"},
        {"pull right from the right side", 0, false, 1, 0, +1, "Pull"},
        {"blocked on the right", 0, true, 1, +1, 0, "Idle"},
        {"blocked on the right, pulled left", 0, true, -1, +1, -1, "Pull"},
        {"blocked on the right, the stick at rest", 0, true, 0, +1, 0, "Idle"},
        {"no ground ahead", 29.5f, true, 1, 0, 0, "Idle"},
        {"a pull looks past the child", -28.6f, true, -1, 0, 0, "Idle"},
        {"a push from there has ground", -28.6f, false, -1, 0, -1, "Push"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The boy stands 1.3 from the crate's centre on the side he will take, just outside his
        // 1.2 grab offset.
        MakePair(c.crateX + (c.leftSide ? -1.3f : 1.3f), c.crateX + 8);
        Crate(c.crateX);
        Step();
        if (c.blockedSide != 0) {
            // A wall out of the way stands for what touches the sensor.
            CrateChest()->blockers.emplace_back(Box("Wall", {50, 5}, {1, 1}, "Block")->GetComponent<engine::BoxCollider2D>());
            // The two lists run side by side, one direction per blocker, and the flag goes with
            // them. They are filled by hand because the wall at 50 touches no sensor; so it is
            // this record that holds the crate, not a collision.
            CrateChest()->hitDirection.push_back(c.blockedSide);
            CrateChest()->isNearBlock = true;
        }
        State_PushPull* state = Grab(c.leftSide ? pullPush->leftCollider.get() : pullPush->rightCollider.get());
        // The sign points from the holder to the crate. A stick with the same sign pushes and one
        // with the opposite sign pulls: on the left side (+1) a stick of -1 plays Pull.
        EXPECT_EQ(state->directions, c.leftSide ? 1 : -1);
        // Taken after the grab, so that nothing the grab itself shifts counts as a push.
        const float before = CrateX();
        Hold({.leftStick = {c.stick, 0}, .holdTouchHold = true});
        Step(10);
        const float moved = CrateX() - before;
        if (c.moved == 0) EXPECT_NEAR(moved, 0, 1e-4f);
        else EXPECT_GT(moved * c.moved, 0.2f);
        EXPECT_NEAR(X(boy) + state->offsetX, CrateX(), 0.35f);  // the crate keeps to the child
        EXPECT_TRUE(PlaysTagged(boy, c.tag));
        // Being blocked stops the crate but never ends the hold.
        EXPECT_TRUE(boy->IsInState<State_PushPull>());
    }
}

TEST_F(PushPullTest, TheSensorsIgnoreTheHolderButNotTheOtherChild) {
    MakePair(-1.3f, 8);
    Crate(0);
    // Set before the grab, which places him by this offset. At 0.7 from the centre he overlaps the
    // sensor at 0.65.
    pullPush->boyLeftOffset = {-0.7f, -0.4f};  // close enough to touch the left sensor
    Step();
    Grab(pullPush->leftCollider.get());
    Hold({.holdTouchHold = true});
    Step(3);
    EXPECT_TRUE(CrateChest()->blockers.empty());
    // 0.8 right of the centre puts her on the right sensor, so the direction recorded is +1 and a
    // push to the right must stop.
    girl->transform()->SetPosition({0.8f, -0.4f, 0});
    Step(3);
    ASSERT_EQ(CrateChest()->blockers.size(), 1u);
    EXPECT_EQ(CrateChest()->hitDirection[0], 1);
    const float before = CrateX();
    Hold({.leftStick = {1, 0}, .holdTouchHold = true});
    Step(10);
    EXPECT_NEAR(CrateX(), before, 1e-4f);
    // The stick is still held from before, so the crate has to start moving by itself once she is
    // off the sensor.
    girl->transform()->SetPosition({8, -0.4f, 0});
    Step(10);
    EXPECT_FALSE(CrateChest()->isNearBlock);
    EXPECT_GT(CrateX(), before + 0.2f);
}

TEST_F(PushPullTest, TheFirstStepPostsTheEndOnceThenEachPushStartsAndEnds) {
    MakePair(-1.3f, 8);
    Crate(0);
    Step();
    Grab(pullPush->leftCollider.get());
    EXPECT_EQ(Posts("Play_player_grab", "Boy"), 1);
    Hold({.holdTouchHold = true});
    Step(5);
    // No push has begun yet: the first step of holding finds the crate at rest and posts the end
    // event. Five steps at rest must not repeat it.
    EXPECT_EQ(Posts("Stop_crate", "Grab"), 1);
    EXPECT_EQ(Posts("Play_crate", "Grab"), 0);
    Hold({.leftStick = {1, 0}, .holdTouchHold = true});
    Step(20);  // two thirds of a second: one loop event after the half second
    EXPECT_EQ(Posts("Play_crate", "Grab"), 1);
    EXPECT_EQ(Posts("Play_crate_loop", "Grab"), 1);
    Hold({.holdTouchHold = true});
    Step(10);
    // One from the first step and one from the end of this push.
    EXPECT_EQ(Posts("Stop_crate", "Grab"), 2);
}

TEST_F(PushPullTest, LettingGoWaitsForPushToIdleUnlessThereIsNone) {
    for (bool withAnimation : {true, false}) {
        SCOPED_TRACE(withAnimation);
        SetUp();
        State_PushPull* state = Holding();
        // Set after the grab and before the key goes up, so this is the value the release finds.
        girl->canChangeTo = false;
        // Without the container there is no PushToIdle to wait for, and the release has to
        // complete within the single step below.
        if (!withAnimation) boy->animationsContainer = nullptr;
        Hold({});
        Step();
        if (withAnimation) {
            EXPECT_TRUE(state->isExiting);
            EXPECT_TRUE(PlaysTagged(boy, "PushToIdle"));
            girl->canChangeTo = true;  // changed meanwhile: the release puts back what it found
            // Seventy steps of a thirtieth of a second, over two seconds, let the animation run
            // out.
            Step(70);
        }
        EXPECT_TRUE(boy->IsInState<State_FreeMove>());
        // With the animation she was switched to true during the release, yet false returns: the
        // value is remembered when letting go begins and written back at its end.
        EXPECT_FALSE(girl->canChangeTo);
        EXPECT_TRUE(boy->canChangeTo);
        EXPECT_EQ(boy->movement->mode(), CharacterMotor::MovementMode::Standard);
        EXPECT_FLOAT_EQ(boy->movement->speedMultiplier, 1);
    }
}

TEST_F(PushPullTest, AnUncontrolledHolderLetsGoAndEndsWaiting) {
    Holding();
    // The hold key stays down, so losing control is the sole reason to let go. A child who is not
    // controlled ends in State_Wait instead of State_FreeMove.
    boy->myState.isControlled = false;
    Step(70);
    EXPECT_TRUE(boy->IsInState<State_Wait>());
}

TEST_F(PushPullTest, SwitchedOffOrDestroyedTheHolderIsFree) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        SetUp();
        Holding();
        if (destroy) engine::Destroy(crate);
        else pullPush->SetEnabled(false);
        Step(2);  // a destroyed object goes at the end of its frame
        EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    }
}

TEST_F(PushPullTest, OnATravellingPlatformNothingMovesAndTheHoldStays) {
    State_PushPull* state = Holding();
    auto* platform = engine::GameObject::Create("Lift")->AddComponent<Platform>();
    platform->SetEnabled(false);  // only its travelling flag counts here, no trip runs
    // Being its child is the crate's only tie to the platform here.
    crate->transform()->SetParent(platform->transform());
    platform->moving = true;
    const float before = CrateX();
    Hold({.leftStick = {1, 0}});  // the hold key released as well
    Step(10);
    EXPECT_NEAR(CrateX(), before, 1e-4f);
    EXPECT_FALSE(state->isExiting);
    EXPECT_TRUE(boy->IsInState<State_PushPull>());
    // The key has been up all along, so the release that was held back begins in the very next
    // step.
    platform->moving = false;
    Step();
    EXPECT_TRUE(state->isExiting);
}

TEST_F(PushPullTest, APassageThatAllowsItTakesTheCrateAlong) {
    struct Case {
        const char* what;
        bool canMoveWithChest;
        bool useUpArrow;
        float stickY;
        const char* next;  // "" stays
    };
    // The stick must match the prompt: down where useUpArrow is false, up where it is true. The
    // third row has them disagree, the fourth matches but the passage takes no chests.
    for (Case c : {Case{"down into a passage for chests", true, false, -1, "State_Teleport_Simplified"},
                   Case{"up into one with the up prompt", true, true, 1, "State_Teleport_Simplified"},
                   Case{"up where the prompt is down", true, false, 1, ""},
                   Case{"a passage without chests", false, false, -1, ""}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        State_PushPull* state = Holding();
        auto* passage = engine::GameObject::Create("Passage")->AddComponent<Teleporter_Simplified>();
        auto* exit = engine::GameObject::Create("Exit")->AddComponent<Teleporter_Simplified>();
        exit->transform()->SetPosition({20, 0, 0});
        exit->exit_offset = {1, 0, 0};
        passage->other = exit;
        passage->canMoveWithChest = c.canMoveWithChest;
        passage->useUpArrow = c.useUpArrow;
        boy->myState.isNearTeleporterPlace = true;
        boy->nearbyObjects.currentTeleporterPlace = passage;
        // The gap from child to crate, which the passage has to keep.
        const float rel = CrateX() - X(boy);
        Hold({.leftStick = {0, c.stickY}, .holdTouchHold = true});
        // ExecuteState is called directly, so the flags set above are read as they stand. An empty
        // name means it returned no new state.
        EXPECT_EQ(StateClassOf(state->ExecuteState(*boy).get()), c.next);
        // The boy will come out at 20 + 1 = 21. The crate is already there with its gap kept, for
        // instance 22.2 for a gap of 1.2, before the boy's own passage has started.
        if (*c.next) EXPECT_NEAR(CrateX(), 21 + rel, 1e-4f);
        else EXPECT_NEAR(CrateX() - X(boy), rel, 1e-4f);
    }
}

TEST_F(PushPullTest, TheHoldPromptGrabsTheNearerSide) {
    MakePair(11.5f, 20);
    Crate(10);
    Step();
    SpriteCanvasTarget* shown = engine::GameObject::Create("Prompt")->AddComponent<SpriteCanvasTarget>();
    shown->done = false;
    shown->parameters.type = TriggerType::PushPull;
    shown->parameters.usedComponent = pullPush->gameObject();
    // The prompt is put in place by hand, as if free movement had found the crate's grab zone near
    // the boy.
    boy->visualButtonsInUse[GameKeySprites::Hold] = shown;
    // One step of free movement as the prompt stands (the controller recomputes prompts each frame).
    Hold({.holdTouchDown = true, .holdTouchHold = true});
    auto* free = dynamic_cast<State_FreeMove*>(boy->currentState().get());
    ASSERT_NE(free, nullptr);
    // The state returned is switched to by hand, since the controller is not run for this step.
    boy->stateMachine->SwitchState(free->ExecuteState(*boy));
    auto* state = dynamic_cast<State_PushPull*>(boy->currentState().get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->col.get(), pullPush->rightCollider.get());
    // The grab moves him from 11.5 to the right offset, 10 + 1.2 = 11.2.
    EXPECT_NEAR(X(boy), 11.2f, 0.05f);
    EXPECT_FALSE(boy->movement->isGoingRight());  // turned to the crate
}

}  // namespace
}  // namespace tavlin::test
