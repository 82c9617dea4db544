// The scripted moves and one-shot states: the walk to a point with its save text, the single
// animation, the cutscene freeze, the run back into view, the running jump and the topple.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_cutscene.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_play_anim.h"
#include "game/character_states/state_run_from_edge.h"
#include "game/character_states/state_running_jump.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/running_jump.h"
#include "game/characters/vertical_movement.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

// Counts how often a state fires its action, so a test can tell an action that never fires from
// one that fires once or in each step.
class ScriptedCountingAction : public GameplayAction {
public:
    // Nothing sets this back to zero. A test that uses one counter for two walks must expect the
    // sum.
    int performed = 0;
    void PerformedAction() override { ++performed; }
};

class ScriptedStatesTest : public PairTest {
protected:
    // The component sits on a game object of its own, apart from the children, so what happens to
    // a child does not touch the count. The pointer is a plain one that the test does not own.
    static ScriptedCountingAction* Counter(const char* name = "Counter") {
        return engine::GameObject::Create(name)->AddComponent<ScriptedCountingAction>();
    }
    // Gives the name of the animation on track 0, or an empty string when that track plays
    // nothing. The cutscene test relies on the empty case.
    static std::string Lead(const CharacterControler* c) {
        return std::string(c->animator->GetCurrentAnimationName(0).value_or(""));
    }
};

// ---- State_GoToPoint ----

TEST_F(ScriptedStatesTest, GoToPointWalksThereTurnsFiresItsEndOnceAndWaits) {
    MakePair(0, 8);
    ScriptedCountingAction* end = Counter();
    // There is no next state here and the last argument turns auto on, so arriving has to lead to
    // a State_Wait. The speed of 0 leaves the limit to the motor.
    boy->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(
        0.f, engine::Vector3{3, 0, 0}, nullptr, State_GoToPoint::kDefaultIdleTags, State_GoToPoint::kDefaultWalkTags,
        end, true));
    // The state is looked at before the first step, because turnright is already worked out when
    // the state is entered. A null result here would mean the switch was refused.
    auto* walk = dynamic_cast<State_GoToPoint*>(boy->currentState().get());
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->turnright) << "the point lies to the right";
    // Five steps are a sixth of a second. By then either the starting step or the walk itself may
    // be playing, so both names pass.
    Step(5);
    EXPECT_TRUE(Lead(boy) == "Step_Forward" || Lead(boy) == "Walk") << Lead(boy);
    EXPECT_GT(X(boy), 0.f);
    // At 30 steps a second this is 6.7 seconds, far more than three units need. The long rest also
    // shows that the end action does not fire again while he waits.
    Step(200);
    EXPECT_TRUE(boy->IsInState<State_Wait>());
    // The walk ends within its minimum distance of 0.3, not exactly on the point, so the tolerance
    // has to be wider than that.
    EXPECT_NEAR(X(boy), 3, 0.5f);
    EXPECT_EQ(end->performed, 1);
    EXPECT_TRUE(boy->movement->isGoingRight());
}

// Arrival is tested both by distance and by passing the point. The first row sits exactly on the
// limit of 0.3, so the comparison has to include it. The last row is too fast to be caught by
// distance alone.
TEST_F(ScriptedStatesTest, GoToPointArrivalCases) {
    struct Case {
        const char* what;
        float target, speed, acceleration;
        bool arrivesFirstStep;
    };
    for (Case c : {Case{"within 0.3 units", 0.3f, 0, 20, true}, Case{"just outside", 0.4f, 0, 20, false},
                   Case{"overshooting in one step", 1.f, 400, 4000, false}}) {
        SCOPED_TRACE(c.what);
        // GoogleTest has run SetUp once before the body. Calling it again gives each row a fresh
        // world, and the pair has to be made anew after it.
        SetUp();
        MakePair(0, -6);
        // With 4000 the motor may gain about 133 units a second in one step of 1/30 s, which
        // carries the boy some units past a target that is 1 away. With 20 he gains less than 1
        // and creeps up to it.
        boy->movement->acceleration = c.acceleration;
        boy->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(c.speed, engine::Vector3{c.target, 0, 0}));
        Step();
        // The overshooting row is still walking here, since the passing of the point is noticed in
        // a later step than the one that moves him.
        EXPECT_EQ(boy->IsInState<State_Wait>(), c.arrivesFirstStep);
        Step(60);
        EXPECT_TRUE(boy->IsInState<State_Wait>()) << "a sign change counts as arriving";
    }
}

TEST_F(ScriptedStatesTest, GoToPointSpeedZeroKeepsTheMotorsOwnLimit) {
    MakePair(0, -6);
    // A limit unlike the speeds passed below, so that the value read back shows where it came
    // from.
    boy->movement->maxSpeed = 2.5f;
    boy->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(0.f, engine::Vector3{9, 0, 0}));
    Step(3);
    EXPECT_EQ(boy->movement->currentmaxSpeed, 2.5f);
    // An explicit speed replaces the motor's limit even when it is higher: 7 stands although
    // maxSpeed is still 2.5.
    boy->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(7.f, engine::Vector3{9, 0, 0}));
    Step(3);
    EXPECT_EQ(boy->movement->currentmaxSpeed, 7.f);
}

TEST_F(ScriptedStatesTest, GoToPointNextStateOrStayWithoutAuto) {
    MakePair(0, -6);
    auto next = std::make_shared<State_FreeMove>();
    // The target is 0.1 away, inside the minimum distance of 0.3, so the walk is over in its first
    // step. The comparison below is by pointer: the walk must enter this very object, not a new
    // state of the same type.
    boy->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(0.f, engine::Vector3{0.1f, 0, 0}, next));
    Step();
    EXPECT_EQ(boy->currentState(), next);

    ScriptedCountingAction* end = Counter();
    boy->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(
        0.f, engine::Vector3{0.1f, 0, 0}, nullptr, State_GoToPoint::kDefaultIdleTags,
        State_GoToPoint::kDefaultWalkTags, end, false));
    // The arrival test runs again in each step for as long as the state stays, so three steps give
    // three calls. An action used this way has to bear being repeated.
    Step(3);
    EXPECT_TRUE(boy->IsInState<State_GoToPoint>()) << "no next state and no auto: it stays";
    EXPECT_EQ(end->performed, 3) << "and fires its end in every step";
}

TEST_F(ScriptedStatesTest, GoToPointSaveTextAndRestore) {
    State_GoToPoint walk(4.f, {2, 1, 0}, std::make_shared<State_Wait>(), {"Idle"}, {"Walk"}, true, true);
    // A walk built this way starts with auto on. Turning it off makes the saved value differ from
    // that default.
    walk.auto_ = false;
    // The text is compared character by character, so the order of the keys and the form of the
    // numbers are part of the format. The next state itself is not written, just the flag
    // setNextState that says there was one.
    EXPECT_EQ(walk.ProcessSave(),
              R"({"minimumDistance":0.3,"movingSpeed":4.0,"position":{"x":2.0,"y":1.0,"z":0.0},"turnright":true,)"
              R"("onEnd":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
              R"("setNextState":true,"tagsIdle":["Idle"],"tagsWalk":["Walk"],"changeRight":true,"auto":false,)"
              R"("prevChangeBodyType":false})");
    // Starts from a default state and compares the texts instead of the fields, which covers all
    // that is saved at once. The next state stays null because the text holds nothing to rebuild
    // it from.
    State_GoToPoint back;
    back.RestoreFromSave(walk.ProcessSave());
    EXPECT_EQ(back.ProcessSave(), walk.ProcessSave());
    EXPECT_EQ(back.nextState, nullptr);
    // A damaged key is logged and keeps its value; the rest is read.
    engine::LogCapture log;
    // The wrong type comes first in the text on purpose: minimumDistance behind it must still be
    // read, here from a whole number. movingSpeed keeps the 0 it was built with.
    State_GoToPoint damaged;
    damaged.RestoreFromSave(R"({"movingSpeed":"fast","minimumDistance":1})");
    EXPECT_EQ(damaged.movingSpeed, 0);
    EXPECT_EQ(damaged.minimumDistance, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "movingSpeed"));
}

TEST_F(ScriptedStatesTest, ARestoredWalkThatHadANextStateFiresItsEndOnceAndStays) {
    MakePair(0, -6);
    ScriptedCountingAction* end = Counter();
    // The next state given here leaves its trace as setNextState in the text. After the restore
    // the flag is set while the pointer is null, and that pair of values separates this walk from
    // the one that fires in each step.
    State_GoToPoint saved(0.f, {0.1f, 0, 0}, std::make_shared<State_FreeMove>());
    saved.auto_ = false;
    auto restored = std::make_shared<State_GoToPoint>();
    restored->RestoreFromSave(saved.ProcessSave());
    // Attached after the restore, because the text carries an onEnd entry of its own and reading
    // it later could replace this action.
    restored->onEnd = end;
    boy->stateMachine->ForceState(restored);
    // The first step arrives, as the target is only 0.1 away. The other four would raise the count
    // if the end were not held to one call.
    Step(5);
    EXPECT_EQ(end->performed, 1);
    EXPECT_EQ(boy->currentState(), restored);

    // With auto it goes on to a wait, as a walk without next state does.
    State_GoToPoint autoSaved(0.f, {0.1f, 0, 0}, std::make_shared<State_FreeMove>());
    auto restoredAuto = std::make_shared<State_GoToPoint>();
    restoredAuto->RestoreFromSave(autoSaved.ProcessSave());
    restoredAuto->onEnd = end;
    boy->stateMachine->ForceState(restoredAuto);
    Step(2);
    EXPECT_TRUE(boy->IsInState<State_Wait>());
    // The counter is the one used above: one call from the first walk and one from this one.
    EXPECT_EQ(end->performed, 2);
}

// ---- State_Play_Anim ----

TEST_F(ScriptedStatesTest, PlayAnimWithAMissingAnimationGivesMovementBackWhenLeft) {
    MakePair(0, -6);
    auto play = std::make_shared<State_Play_Anim>("NoSuchAnimation", std::nullopt, std::nullopt, false, true, false);
    boy->stateMachine->SwitchState(play);
    // With no animation to finish, the state has no end to wait for. The steps show that it still
    // holds both the motor and the ground follower.
    Step(3);
    EXPECT_FALSE(boy->movement->enabled());
    EXPECT_FALSE(boy->movement->vertical->enabled());
    // Leaving the state is what gives both parts back. Were that tied to the end of the animation,
    // a misspelt name would leave the child stuck for good.
    boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    EXPECT_TRUE(boy->movement->enabled()) << "the motor comes back on leaving";
    EXPECT_TRUE(boy->movement->vertical->enabled()) << "so does the ground follower";
}

TEST_F(ScriptedStatesTest, PlayAnimStartEndFirstLoopAndThePreviousAnimationBack) {
    MakePair(0, -6);
    // Set before the switch, so that the state finds an animation to remember and to put back.
    boy->animator->SetAnimation("Walk", true);
    ScriptedCountingAction* start = Counter("Start");
    ScriptedCountingAction* end = Counter("End");
    auto play = std::make_shared<State_Play_Anim>("Jump", ActionAndCaller(start, boy->gameObject()),
                                                  ActionAndCaller(end, boy->gameObject()), false, false, true, true,
                                                  false);
    boy->stateMachine->SwitchState(play);
    // The start action fires while the state is being entered, before any step has run.
    EXPECT_EQ(start->performed, 1);
    EXPECT_EQ(Lead(boy), "Jump");
    EXPECT_FALSE(boy->movement->enabled());
    // A third of a second, well inside the jump. With the 30 steps below it comes to 40, or 1.33
    // s, past its end.
    Step(10);
    EXPECT_EQ(end->performed, 0);
    Step(30);  // the jump lasts 0.8 seconds
    EXPECT_EQ(end->performed, 1);
    EXPECT_EQ(Lead(boy), "Walk") << "the previous animation plays again";
    // Movement returns when the animation ends, although the state is still the current one. Being
    // in this state therefore does not mean that the child is frozen.
    EXPECT_TRUE(boy->movement->enabled());
    EXPECT_TRUE(boy->IsInState<State_Play_Anim>()) << "it never ends by itself";
}

TEST_F(ScriptedStatesTest, PlayAnimFiresItsFirstLoopActionOnce) {
    MakePair(0, -6);
    ScriptedCountingAction* loop = Counter("Loop");
    auto play = std::make_shared<State_Play_Anim>("Walk", std::nullopt, std::nullopt, true, false, false);
    play->afterFirstLoop = loop;
    boy->stateMachine->SwitchState(play);
    // Two thirds of a second, so the first loop of one second is not over yet. After 80 steps, or
    // 2.67 s, two loops have ended and the second must not fire the action again.
    Step(20);
    EXPECT_EQ(loop->performed, 0);
    Step(60);  // two more loops of one second
    EXPECT_EQ(loop->performed, 1);
}

TEST_F(ScriptedStatesTest, PlayAnimSaveTextAndRestore) {
    MakePair(0, -6);
    State_Play_Anim play("Jump", std::nullopt, std::nullopt, true, true, false, false, true);
    // The two axes get different values, so that mixing them up would show in the text.
    play.rootMotionScale = {2, 0.5f};
    EXPECT_EQ(play.ProcessSave(),
              R"({"animationName":"Jump","showShadow":true,"returnToLastAfterTime":false,"loop":true,)"
              R"("disableMovement":false,"camID":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
              R"("afterFirstLoopID":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
              R"("objectUsingID":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
              R"("onHip":true,"dontCallFinishOnInterrupt":false,"killRootMotionY":false,"rootMotionScale":{"x":2.0,"y":0.5}})");
    State_Play_Anim back;
    back.RestoreFromSave(play.ProcessSave());
    EXPECT_EQ(back.ProcessSave(), play.ProcessSave());

    // Without a name of its own it saves the animation that plays.
    auto bare = std::make_shared<State_Play_Anim>();
    boy->stateMachine->SwitchState(bare);
    // The animation changes after the state was entered, so the name in the text can only come
    // from the animator at the moment of saving.
    boy->animator->SetAnimation("Run", true);
    EXPECT_NE(bare->ProcessSave().find(R"("animationName":"Run")"), std::string::npos);
}

// ---- State_Cutscene ----

TEST_F(ScriptedStatesTest, CutsceneFreezesTheChildUntilItIsLeft) {
    MakePair(0, -6);
    boy->stateMachine->SwitchState(std::make_shared<State_Cutscene>(nullptr));
    EXPECT_TRUE(boy->inCutscene);
    EXPECT_FALSE(boy->movement->enabled());
    EXPECT_FALSE(boy->movement->vertical->enabled());
    // Entering clears track 0, so the old animation does not run on under the cutscene.
    EXPECT_EQ(Lead(boy), "");
    Step(5);
    EXPECT_TRUE(boy->IsInState<State_Cutscene>());
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    // The flag has to be cleared on leaving, since a child that still carries it refuses a switch
    // of control.
    EXPECT_FALSE(boy->inCutscene);
    EXPECT_TRUE(boy->movement->enabled());
    EXPECT_TRUE(boy->movement->vertical->enabled());
}

// ---- State_RunFromEdge ----

TEST_F(ScriptedStatesTest, RunFromEdgeRunsBackInsideUnlessSteeredInward) {
    struct Case {
        const char* what;
        float stick;
        bool stopsAtOnce;
    };
    for (Case c : {Case{"released stick", 0, false}, Case{"pushed outward", -1, false},
                   Case{"steered inward", 1, true}}) {
        // The edge follows from the numbers below. Half the view is 5 * 1.6 = 8, so its left side
        // is at -8. The 2 passed to the state moves the edge in to -6, and the run ends 0.3
        // further inside, at -5.7. The boy starts at -9, out of view.
        SCOPED_TRACE(c.what);
        SetUp();
        MakePair(-9, 5);
        engine::GameObject* view = engine::GameObject::Create("View");
        auto* camera = view->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->SetAspect(1.6f);  // half the width: 8
        auto* follow = view->AddComponent<Pelvorn>();
        follow->GameCamera = camera;
        boy->stateMachine->SwitchState(std::make_shared<State_RunFromEdge>(follow, 2.f));
        // The stick is set before the first step, so the state sees it at once. Pushing right from
        // the left side is inward and ends the run, while pushing left or not at all leaves the
        // state in charge.
        Hold({.leftStick = {c.stick, 0}});
        Step();
        if (c.stopsAtOnce) {
            EXPECT_TRUE(boy->IsInState<State_FreeMove>());
            continue;
        }
        EXPECT_TRUE(boy->IsInState<State_RunFromEdge>());
        EXPECT_TRUE(Lead(boy) == "Step_Forward" || Lead(boy) == "Walk") << Lead(boy);
        // The limit of 300 steps, or ten seconds, turns a run that never ends into a failed check
        // instead of a hanging test.
        for (int i = 0; i < 300 && boy->IsInState<State_RunFromEdge>(); ++i) Step();
        EXPECT_TRUE(boy->IsInState<State_FreeMove>()) << "the controlled child steers again";
        EXPECT_GE(X(boy), -5.7f - 0.2f);
        EXPECT_LT(X(boy), -5.f) << "it stops 0.3 inside the lock's edge";
    }
}

// ---- State_RunningJump ----

TEST_F(ScriptedStatesTest, RunningJumpFollowsTheCurveAndLandsBackInFreeMovement) {
    MakePair(6, 0, false);  // the girl is controlled
    engine::GameObject* spotObject = engine::GameObject::Create("JumpSpot");
    spotObject->transform()->SetPosition({0.5f, 0, 0});
    auto* left = spotObject->AddComponent<engine::BoxCollider2D>();
    left->SetOffset({-2, 0});
    left->SetIsTrigger(true);
    auto* right = spotObject->AddComponent<engine::BoxCollider2D>();
    right->SetOffset({3, 0});
    right->SetIsTrigger(true);
    auto* spot = spotObject->AddComponent<RunningJump>();
    spot->leftCol = left;
    spot->rightCol = right;
    spot->speed = 6;
    spot->animationSpeed = 2;
    spot->lockState = true;
    spot->curve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    // The state's constructor is not given the spot. It finds it through this field, which has to
    // be set before the switch.
    girl->nearbyObjects.currentJumpLedge = spot;
    // Kept both to hand to the jump and to compare with afterwards: landing must enter this same
    // object again.
    ChildStatePtr freeMove = girl->currentState();
    ASSERT_TRUE(girl->IsInState<State_FreeMove>());
    girl->stateMachine->SwitchState(std::make_shared<State_RunningJump>(freeMove));
    auto* jump = dynamic_cast<State_RunningJump*>(girl->currentState().get());
    ASSERT_TRUE(jump);
    // The spot is at 0.5 and its right collider is offset by 3, so the landing lies at 3.5. The
    // left one is at -1.5, behind the girl, who starts at 0.
    EXPECT_EQ(jump->x, 3.5f);
    EXPECT_FALSE(jump->canChangeFrom) << "a locked jump";
    EXPECT_EQ(Lead(girl), "Jump");
    // A request from outside is dropped without an error while canChangeFrom is false. The jump's
    // own change at the landing still gets through, as the end of the test shows.
    girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    EXPECT_TRUE(girl->IsInState<State_RunningJump>()) << "cannot be switched out";
    float highest = -1;
    for (int i = 0; i < 120 && girl->IsInState<State_RunningJump>(); ++i) {
        Step();
        // The height is taken in each step because the curve is back at 0 by the landing, where
        // looking once would find no lift.
        highest = std::max(highest, girl->transform()->position().y);
    }
    EXPECT_EQ(girl->currentState(), freeMove) << "the same free movement, entered again";
    EXPECT_GT(highest, 0.3f) << "the curve lifts her";
    EXPECT_GE(X(girl), 3.5f);
}

TEST_F(ScriptedStatesTest, RunningJumpStartingAtTheLandingEndsInItsFirstStep) {
    // The girl starts at 3.5, just where the right collider puts the landing, so the jump has no
    // distance to cover and must still end.
    MakePair(6, 3.5f, false);
    auto* spot = engine::GameObject::Create("JumpSpot")->AddComponent<RunningJump>();
    spot->transform()->SetPosition({0.5f, 0, 0});
    auto* right = spot->gameObject()->AddComponent<engine::BoxCollider2D>();
    right->SetOffset({3, 0});
    spot->rightCol = right;
    // Both sides share one collider, which makes the landing 3.5 whichever way she faces.
    spot->leftCol = right;
    girl->nearbyObjects.currentJumpLedge = spot;
    ChildStatePtr freeMove = girl->currentState();
    girl->stateMachine->SwitchState(std::make_shared<State_RunningJump>(freeMove));
    Step();
    EXPECT_EQ(girl->currentState(), freeMove);
}

// ---- State_Topple ----

TEST_F(ScriptedStatesTest, ALoneChildFallsAndWalksAgainAFifthOfASecondAfter) {
    MakePair(0, -6);
    boy->SwitchToTopple();
    ASSERT_TRUE(boy->IsInState<State_Topple>());
    EXPECT_EQ(Lead(boy), "Topple");
    Step(17);  // 0.57 s: still falling
    EXPECT_TRUE(boy->IsInState<State_Topple>());
    Step(3);   // the fall has ended
    // The end of the fall sets this flag while the state stays on for another 0.2 s.
    EXPECT_TRUE(boy->myState.justToppeled);
    EXPECT_TRUE(boy->IsInState<State_Topple>());
    // Step 28 is at 0.93 s. The fall ended between 0.57 and 0.67 s, so with the 0.2 s added he is
    // up by 0.87 s at the latest.
    Step(8);
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
}

TEST_F(ScriptedStatesTest, ATopplingLeaderTakesItsFollowerAlong) {
    MakePair(0, -1);
    boy->myState.roleInPair = CharacterState::Role::Lead;
    girl->myState.roleInPair = CharacterState::Role::Follow;
    // The roles are set by hand, and the girl has to be following already when the boy falls, so
    // that he finds a follower to take along.
    girl->stateMachine->SwitchState(std::make_shared<State_MoveAfter>());
    Step();
    boy->SwitchToTopple();
    auto* topple = dynamic_cast<State_Topple*>(boy->currentState().get());
    ASSERT_TRUE(topple);
    EXPECT_EQ(topple->aParams->currentData->name, "topple_lead");
    // Both pointers are checked before the name is read, so a follower without an animation fails
    // the test instead of crashing it.
    ASSERT_TRUE(girl->animator->currentParameters && girl->animator->currentParameters->currentData);
    EXPECT_EQ(girl->animator->currentParameters->currentData->name, "topple_follow");
    const float girlX = X(girl);
    Step(10);
    // The follower does not enter a topple state of her own. She stays in State_MoveAfter and just
    // plays the matching half of the animation.
    EXPECT_TRUE(girl->IsInState<State_MoveAfter>());
    EXPECT_NEAR(X(girl), girlX, 0.01f) << "the follower stands while its leader falls";
}

TEST_F(ScriptedStatesTest, ACaughtChildNeverGetsUpAndTheLightFallHasItsOwnTag) {
    MakePair(0, -6);
    boy->SwitchToTopple();
    TavlinGame::arrest = true;
    // Two seconds, about twice what the lone child above needs to get up, so staying down is due
    // to the arrest.
    Step(60);
    EXPECT_TRUE(boy->IsInState<State_Topple>());
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    boy->SwitchToTopple();
    EXPECT_FALSE(boy->IsInState<State_Topple>()) << "no topple during an arrest";
    // The flag belongs to the game, not to a child, so it has to be cleared before the girl may
    // topple.
    TavlinGame::arrest = false;

    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    ASSERT_TRUE(girl->ToppleAtLightEdge("toppleLight"));
    auto* topple = dynamic_cast<State_Topple*>(girl->currentState().get());
    ASSERT_TRUE(topple);
    // The tag passed to ToppleAtLightEdge picks another animation than the one for a lone child or
    // a pair.
    EXPECT_EQ(topple->aParams->currentData->name, "topple_light");
}

}  // namespace
}  // namespace tavlin::test
