// The pipe maze: the start's own pipe runs first and blocks for (n + 2) waits, a move towards
// a missing neighbour or a neighbour without its pipe changes nothing, taps signal and then
// travel, and the two achievements over several plays of one maze.
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "game/actions/minigame_starters.h"
#include "game/minigames/pipe_minigame.h"
#include "tests/game/achievements/achievements_fixture.h"
#include "tests/game/counting_action.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class PipeMazeTest : public AchievementsTest {
protected:
    void SetUp() override {
        AchievementsTest::SetUp();
        boy = Boy(true);
        girl = Girl();
        Step();
        Build();
    }

    template <class P>
    P* Point(const std::string& name, float x, float y = 0) {
        GameObject* o = Under(root, name, x, y);
        o->AddComponent<engine::Animator>();
        return o->AddComponent<P>();
    }
    static GameObject* Under(GameObject* parent, const std::string& name, float x, float y) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        o->transform()->SetPosition({x, y, 0});
        return o;
    }
    // A pipe whose segments run from `fromX` to `toX`, one unit apart.
    PipeMinigamePath* Pipe(const std::string& name, float fromX, float toX) {
        GameObject* o = Under(root, name, 0, 0);
        auto* path = o->AddComponent<PipeMinigamePath>();
        path->onLight = GameObject::Create(name + " lit")->AddComponent<CountingAction>();
        const float step = toX > fromX ? 1.f : -1.f;
        for (float x = fromX; step > 0 ? x <= toX : x >= toX; x += step)
            Under(o, name + " segment", x, 0)->AddComponent<engine::Animator>();
        return path;
    }
    // start (0) -- two segments --> junction (3) -- three segments, laid from the goal --> goal (7);
    // the junction's up has no neighbour (and would move the camera), its down has no pipe.
    void Build() {
        root = GameObject::Create("Maze");
        root->SetActive(false);
        maze = root->AddComponent<PipeMinigame>();
        maze->pathAnimationSpeed = 0.1f;
        start = Point<PipeMinigameStartPoint>("Start", 0);
        junction = Point<PipeMinigamePoint>("Junction", 3);
        goal = Point<PipeMinigameWinPoint>("Goal", 7);
        side = Point<PipeMinigamePoint>("Side", 3, -3);
        start->path = Pipe("P0", 1, 2);
        start->nextPoint = junction;
        junction->right = goal;
        junction->pathRight = Pipe("P1", 6, 4);
        junction->ChangeUp = true;
        junction->ChangeToUp = 1;
        junction->down = side;
        maze->start = start;
        maze->cameraTarget = GameObject::Create("CameraTarget")->transform();
        maze->point0 = GameObject::Create("Area0");
        maze->point1 = GameObject::Create("Area1");
        maze->point1->transform()->SetPosition({50, 0, 0});
        starter = GameObject::Create("MazeStart")->AddComponent<GA_PipeMinigameStart>();
        starter->gamePrefab = maze;
        starter->puzzleFinishedAction = GameObject::Create("Solved")->AddComponent<CountingAction>();
    }
    void Frame(const InputFlags& flags) {
        MakeInput(flags);
        ChildStatePtr state = boy->currentState();
        if (ChildStatePtr next = state->ExecuteState(*boy)) boy->stateMachine->SwitchState(next);
    }
    static int Runs(const engine::Ref<GameplayAction>& a) { return static_cast<CountingAction*>(a.get())->runs; }
    std::string StateOf(CharacterControler* c) const { return StateClassOf(c->currentState().get()); }
    // Seconds until the maze is no longer blocked, by whole frames.
    float UntilFree() {
        float t = 0;
        while (maze->blocked() && t < 10) {
            Step();
            t += engine::Engine::kHeadlessFrame;
        }
        return t;
    }
    // One play: the boy starts, taps the goal twice, and the maze is won.
    void Play() {
        starter->Action(boy->gameObject());
        UntilFree();
        maze->SelectPoint(goal);
        maze->SelectPoint(goal);
        UntilFree();
        Step();
    }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
    GameObject* root = nullptr;
    PipeMinigame* maze = nullptr;
    PipeMinigameStartPoint* start = nullptr;
    PipeMinigamePoint* junction = nullptr;
    PipeMinigameWinPoint* goal = nullptr;
    PipeMinigamePoint* side = nullptr;
    GA_PipeMinigameStart* starter = nullptr;
};

TEST_F(PipeMazeTest, TheStartPipeRunsFirstAndEachPipeTakesTwoWaitsMoreThanItsSegments) {
    starter->Action(boy->gameObject());
    ASSERT_EQ(StateOf(boy), "State_SolvePipeMinigame");
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(girl->canChangeTo);
    EXPECT_TRUE(maze->blocked());
    EXPECT_EQ(maze->current.get(), junction);
    Frame({.actionButtonDown = true});  // before any direction and while blocked: nothing
    const float first = UntilFree();
    EXPECT_NEAR(first, 0.4f, 0.05f) << "two segments, four waits";
    EXPECT_EQ(Runs(start->path->onLight), 2);
    EXPECT_EQ(junction->timesOpened, 1);
    Frame({.actionButtonDown = true});
    EXPECT_FALSE(maze->blocked()) << "no direction chosen yet";
    for (int i = 0; i < 3; ++i) Frame({.leftStick = {1, 0}});  // held: signals, never travels
    EXPECT_EQ(maze->lastInput, GameKeyTypes::Right);
    EXPECT_EQ(junction->currentPath.get(), junction->pathRight.get());
    EXPECT_FALSE(maze->blocked());
    Frame({.actionButtonDown = true});
    EXPECT_TRUE(maze->blocked());
    EXPECT_EQ(maze->current.get(), goal) << "the goal is current at once";
    EXPECT_NEAR(UntilFree(), 0.5f, 0.05f) << "three segments, five waits";
    EXPECT_TRUE(maze->isFinished);
    Step();
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(Runs(starter->puzzleFinishedAction), 1);
    EXPECT_TRUE(girl->canChangeTo);
}

TEST_F(PipeMazeTest, AMissingNeighbourOrPipeIsLoggedAndChangesNothing) {
    starter->Action(boy->gameObject());
    UntilFree();
    const engine::Vector3 camera = maze->cameraTarget->position();
    for (GameKeyTypes key : {GameKeyTypes::Up, GameKeyTypes::Down}) {
        SCOPED_TRACE(static_cast<int>(key));
        engine::LogCapture log;
        maze->Move(key);
        maze->Action();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, key == GameKeyTypes::Up ? "Next was null" : "no pipe that way"));
        EXPECT_EQ(maze->current.get(), junction);
        EXPECT_FALSE(maze->blocked());
        Step(80);
        EXPECT_EQ(maze->cameraTarget->position().x, camera.x) << "the camera stays";
    }
}

TEST_F(PipeMazeTest, TapsSignalThenTravelAndNonNeighboursAreIgnored) {
    starter->Action(boy->gameObject());
    UntilFree();
    maze->SelectPoint(start);  // not a neighbour of the junction
    EXPECT_EQ(maze->lastInput, GameKeyTypes::None);
    maze->SelectPoint(goal);
    EXPECT_EQ(maze->lastInput, GameKeyTypes::Right);
    EXPECT_FALSE(maze->blocked());
    maze->SelectPoint(goal);
    EXPECT_TRUE(maze->blocked());
    EXPECT_EQ(maze->current.get(), goal);
}

TEST_F(PipeMazeTest, TheThirdOpeningOfAGateAndAQuickWinReportTheirAchievements) {
    ServiceFile(true);
    Manager();
    Step(4);
    Play();
    EXPECT_EQ(Reports("ACH_22_MAZE_RUNNER"), 1);
    // A won maze stays won; the plays after the first clear the flag as a fresh scene would.
    maze->achievementTime = 0;
    maze->isFinished = false;
    Play();
    EXPECT_EQ(Reports("ACH_17_ARE_WE_LOST"), 0) << "the junction opened twice";
    maze->isFinished = false;
    Play();
    EXPECT_EQ(junction->timesOpened, 3) << "never reset between plays";
    EXPECT_EQ(Reports("ACH_17_ARE_WE_LOST"), 1);
    maze->isFinished = false;
    Play();
    EXPECT_EQ(Reports("ACH_17_ARE_WE_LOST"), 1) << "exactly at the third";
}

}  // namespace
}  // namespace tavlin::test
