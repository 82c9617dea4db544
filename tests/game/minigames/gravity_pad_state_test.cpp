// The child at the gravity pad: the starter's two states, the intro's length with n lights and
// its fade, input ignored until then, both children facing the way the board turns, the stick's
// y alone, the latched finish, missing return actions, and the state brought back by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/rotator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/minigame_starters.h"
#include "game/characters/character_motor.h"
#include "game/minigames/gravity_pad_game.h"
#include "game/minigames/state_solve_gravity_pad.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Runs the pad's mini-game through a child's state. The fixture builds a starter with its board,
// overlays, lamps, handles and return actions; calling its Action with the girl puts her in the
// solving state and the boy in an animation state, and the intro keeps the board blocked until its
// fade is over. After that the tests either call the state directly with a stick, or set the
// board's finished flag and step the root. A test that wants the stick to work has to play the
// intro out first, which Started does.
constexpr float kPadStateDt = 0.05f;

class GravityPadStateTest : public PadTest {
protected:
    // Children with motors, which the facing needs.
    void SetUp() override {
        // ChildrenTest's set-up is called directly instead of PadTest's, as the two children are
        // created right below.
        ChildrenTest::SetUp();
        boy = Walker("Boy", CharacterType::boy, true);
        girl = Walker("Girl", CharacterType::girl);
        Step();
    }
    GA_GravityPadGame* Starter(int lights) {
        GameObject* boardObject = GameObject::Create("Board");
        board = boardObject->AddComponent<GravityPadGame>();
        board->gameTransform = boardObject;
        boardObject->SetActive(false);
        auto* ga = GameObject::Create("Pad")->AddComponent<GA_GravityPadGame>();
        ga->gamePrefab = board;
        for (int k = 0; k < 2; ++k) {
            GameObject* overlay = GameObject::Create("Overlay");
            overlay->AddComponent<engine::SpriteRenderer>();
            ga->nakladka.emplace_back(overlay);
            ga->swiatla.emplace_back(Hidden("Light"));
        }
        // The count decides how long the intro lasts: each lamp in this list adds 0.1 seconds.
        for (int k = 0; k < lights; ++k) ga->swiatla2.emplace_back(Hidden("Lamp"));
        ga->kidRotatorLeft.emplace_back(GameObject::Create("HandleL")->AddComponent<engine::Rotator>());
        ga->kidRotatorRight.emplace_back(GameObject::Create("HandleR")->AddComponent<engine::Rotator>());
        ga->return1 = GameObject::Create("Return1")->AddComponent<CountingAction>();
        ga->return2 = GameObject::Create("Return2")->AddComponent<CountingAction>();
        ga->puzzleFinishedAction = GameObject::Create("Done")->AddComponent<CountingAction>();
        return ga;
    }
    static GameObject* Hidden(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
    // Starts the board with the girl and plays the intro out.
    GA_GravityPadGame* Started(int lights = 1) {
        GA_GravityPadGame* ga = Starter(lights);
        ga->Action(girl->gameObject());
        // With one lamp the intro takes about 1.5 seconds, some 30 frames. The cap of 100 keeps a
        // board that stays blocked from hanging the test.
        for (int k = 0; k < 100 && board->blocked; ++k) Step(1, kPadStateDt);
        return ga;
    }
    State_SolveGravityPadGame* State() const {
        return dynamic_cast<State_SolveGravityPadGame*>(girl->currentState().get());
    }
    // One frame of the state with that stick.
    void Drive(engine::Vector2 stick) {
        // Runs the state outside the root's step, so no time passes between two calls, and a next
        // state that it returns is ignored.
        MakeInput({.leftStick = stick});
        girl->currentState()->ExecuteState(*girl);
    }
    float BoardZ() const {
        // Euler angles come back from 0 to 360. A turn to the right read as 355 becomes -5, so the
        // sign tells the direction.
        float z = board->transform()->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    static int Runs(const engine::Ref<GameplayAction>& a) { return static_cast<CountingAction*>(a.get())->runs; }
    static engine::GameObject* Caller(const engine::Ref<GameplayAction>& a) {
        return static_cast<CountingAction*>(a.get())->lastCaller;
    }

    GravityPadGame* board = nullptr;
};

class GravityPadIntro : public GravityPadStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(GravityPadIntro, LastsTheLightsAndTheFadeThenTheClockStartsAtOnce) {
    const int lights = GetParam();
    GA_GravityPadGame* ga = Starter(lights);
    ga->Action(girl->gameObject());
    EXPECT_EQ(StateOf(girl), "State_SolveGravityPadGame");
    EXPECT_EQ(StateOf(boy), "State_Play_Anim");
    EXPECT_FALSE(boy->canChangeTo);
    EXPECT_TRUE(board->blocked);
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_TRUE(ga->swiatla[0]->activeSelf());
    const float start = engine::Time::time();
    int frames = 0;
    // The stick is pushed through the whole intro, so a blocked board that took input would show
    // up as a started clock or a tilt. A startTime of -1 means that the clock has not started.
    while (board->blocked && frames < 200) {
        // A push of the stick while the board is blocked does nothing.
        Drive({1, 0});
        EXPECT_FLOAT_EQ(board->startTime, -1);
        EXPECT_NEAR(BoardZ(), 0, 1e-4);
        Step(1, kPadStateDt);
        ++frames;
    }
    const float took = engine::Time::time() - start;
    // 0.4 seconds, 0.1 for each lamp, then a fade of 1 second: 1.4 with no lamps and 1.7 with
    // three. The margin allows for two frames of 0.05.
    EXPECT_NEAR(took, 0.4f + 0.1f * lights + 1.0f, 0.11f);
    for (const auto& lamp : ga->swiatla2) EXPECT_TRUE(lamp->activeSelf());
    // Over a fade of 1 second a frame of 0.05 is worth 0.05 of alpha, so the value left on the
    // overlay when the fade ends is above 0 and no higher than that.
    const float alpha = ga->nakladka[0]->GetComponent<engine::SpriteRenderer>()->color().a;
    EXPECT_GT(alpha, 0);
    EXPECT_LE(alpha, kPadStateDt + 1e-4f);  // the last value set stays
    Step(1, kPadStateDt);  // the stick at rest: Move(Up) starts the clock
    EXPECT_GE(board->startTime, 0);
}

INSTANTIATE_TEST_SUITE_P(Lights, GravityPadIntro, ::testing::Values(0, 3));

class GravityPadFacing : public GravityPadStateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GravityPadFacing, BothChildrenFaceTheWayTheBoardTurnsFromEitherSide) {
    GA_GravityPadGame* ga = Started();
    // Turns both children to the case's starting side, so that the pushes are tried both with a
    // flip needed and without one.
    for (CharacterControler* c : {girl, boy})
        if (c->movement->isGoingRight() != GetParam()) c->movement->Flip();
    Drive({-0.5f, 0});
    EXPECT_FALSE(girl->movement->isGoingRight());
    EXPECT_FALSE(boy->movement->isGoingRight());
    EXPECT_GT(BoardZ(), 0);
    EXPECT_TRUE(ga->kidRotatorLeft[0]->enabled());
    EXPECT_FALSE(ga->kidRotatorRight[0]->enabled());
    // Two pushes: the first undoes the tilt to the left and brings the board upright, the second
    // takes it past zero.
    Drive({0.5f, 0});
    Drive({0.5f, 0});
    EXPECT_TRUE(girl->movement->isGoingRight());
    EXPECT_TRUE(boy->movement->isGoingRight());
    EXPECT_LT(BoardZ(), 0);
    EXPECT_FALSE(ga->kidRotatorLeft[0]->enabled());
    EXPECT_TRUE(ga->kidRotatorRight[0]->enabled());
}

INSTANTIATE_TEST_SUITE_P(StartingFacing, GravityPadFacing, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "right" : "left"); });

TEST_F(GravityPadStateTest, TheSticksYAloneLeavesTheBoardStillAndTheHandlesOff) {
    GA_GravityPadGame* ga = Started();
    // Tilts the board and switches a handle on first, so that the board staying still and the
    // handle going off can both be seen.
    Drive({1, 0});
    ASSERT_FALSE(board->blocked);
    ASSERT_TRUE(ga->kidRotatorRight[0]->enabled());
    const float z = BoardZ();
    for (engine::Vector2 stick : {engine::Vector2{0, 1}, engine::Vector2{0, -1}}) {
        Drive(stick);
        EXPECT_FLOAT_EQ(BoardZ(), z);
        EXPECT_FALSE(ga->kidRotatorLeft[0]->enabled());
        EXPECT_FALSE(ga->kidRotatorRight[0]->enabled());
    }
}

TEST_F(GravityPadStateTest, TheFinishRunsItsActionsOnceWhileTheStateStays) {
    GA_GravityPadGame* ga = Started();
    Drive({-1, 0});
    board->isFinished = true;
    // The counting actions leave the girl in the solving state, so it goes on running for several
    // frames after the finish and would repeat its actions without the latch.
    Step(5, kPadStateDt);
    EXPECT_EQ(StateOf(girl), "State_SolveGravityPadGame");
    EXPECT_EQ(Runs(ga->return1), 1);
    EXPECT_EQ(Runs(ga->return2), 1);
    EXPECT_EQ(Runs(ga->puzzleFinishedAction), 1);
    EXPECT_EQ(Caller(ga->return1), girl->gameObject());
    EXPECT_EQ(Caller(ga->return2), boy->gameObject());
    EXPECT_EQ(Caller(ga->puzzleFinishedAction), girl->gameObject());
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_TRUE(boy->canChangeTo);
    EXPECT_TRUE(ga->nakladka[0]->activeSelf());
    EXPECT_FALSE(ga->swiatla[0]->activeSelf());
    EXPECT_FALSE(ga->kidRotatorLeft[0]->enabled());
}

TEST_F(GravityPadStateTest, MissingReturnsAreLoggedAndTheChildrenFreedOrWaiting) {
    GA_GravityPadGame* ga = Started();
    ga->return1 = nullptr;
    ga->return2 = nullptr;
    board->isFinished = true;
    engine::LogCapture log;
    Step(2, kPadStateDt);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no return1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no return2"));
    // Without return1 the player goes back to free movement, and without return2 the other child
    // waits. The success action runs all the same.
    EXPECT_EQ(StateOf(girl), "State_FreeMove");
    EXPECT_EQ(StateOf(boy), "State_Wait");
    EXPECT_EQ(Runs(ga->puzzleFinishedAction), 1);
}

TEST_F(GravityPadStateTest, BroughtBackWithoutItsStarterItFreesTheChild) {
    // The state made below has no starter. The boy is blocked beforehand so that the test can see
    // the state's way out giving him back as well.
    boy->canChangeTo = false;
    girl->stateMachine->SwitchState(std::make_shared<State_SolveGravityPadGame>());
    Step(2, kPadStateDt);
    EXPECT_EQ(StateOf(girl), "State_FreeMove");
    EXPECT_TRUE(boy->canChangeTo);
}

TEST_F(GravityPadStateTest, AStarterWithoutABoardLogsAndSwitchesNobody) {
    GA_GravityPadGame* ga = Starter(0);
    ga->gamePrefab = nullptr;
    // The starter must give up before it touches either child, so the states are compared with
    // those from before the call.
    const std::string girlBefore = StateOf(girl), boyBefore = StateOf(boy);
    engine::LogCapture log;
    ga->Action(girl->gameObject());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no board to play"));
    EXPECT_EQ(StateOf(girl), girlBefore);
    EXPECT_EQ(StateOf(boy), boyBefore);
}

}  // namespace
}  // namespace tavlin::test
