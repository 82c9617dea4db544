// The painting: a copy made at each start, wrong attempts (a later chunk's cell, a cell twice,
// an attempt during "Win"), the whole picture against leaving early, a cursor towards a missing
// neighbour, and leaving by a switch, which resets an unfinished painting.
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/register_engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/minigame_starters.h"
#include "game/character_states/state_free_move.h"
#include "game/minigames/painting_game.h"
#include "game/minigames/state_solve_painting_puzzle.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class PaintingTest : public PadTest {
protected:
    void SetUp() override {
        PadTest::SetUp();
        engine::RegisterEngineComponents();  // the copies keep their animators
    }
    // A template of two chunks of two cells each, side by side: a0 a1 | b0 b1.
    PaintingGame* Template() {
        GameObject* root = GameObject::Create("PaintingTemplate");
        root->SetActive(false);
        auto* game = root->AddComponent<PaintingGame>();
        root->AddComponent<engine::Animator>();
        game->overallImageEffectAnimator = root->GetComponent<engine::Animator>();
        game->text = Child(root, "Text");
        game->onReset = GameObject::Create("Reset")->AddComponent<CountingAction>();
        PaintingPart* previous = nullptr;
        for (const char* chunkName : {"A", "B"}) {
            GameObject* chunkObject = Child(root, chunkName);
            chunkObject->AddComponent<engine::Animator>();
            auto* chunk = chunkObject->AddComponent<PaintingBiggerPart>();
            game->chunks.emplace_back(chunk);
            for (int i = 0; i < 2; ++i) {
                GameObject* cellObject = Child(chunkObject, std::string(chunkName) + std::to_string(i));
                cellObject->AddComponent<engine::Animator>();
                auto* cell = cellObject->AddComponent<PaintingPart>();
                cell->game = game;
                cell->outline = Child(cellObject, "Outline")->AddComponent<engine::SpriteRenderer>();
                if (previous) {
                    previous->partRight = cell;
                    cell->partLeft = previous;
                }
                previous = cell;
            }
        }
        return game;
    }
    GA_Drag_Minigame* Starter() {
        auto* a = GameObject::Create("Easel")->AddComponent<GA_Drag_Minigame>();
        a->paintingGamePrefab = Template();
        a->puzzleFinishedAction = GameObject::Create("Painted")->AddComponent<CountingAction>();
        return a;
    }
    // The copy the girl paints, once she has started.
    PaintingGame* Start(GA_Drag_Minigame* a) {
        a->Action(girl->gameObject());
        Step();
        auto state = std::dynamic_pointer_cast<State_SolvePaintingPuzzle>(girl->currentState());
        return state ? state->paintingGame.get() : nullptr;
    }
    void Frame(const InputFlags& flags) {
        UseTouch(false);
        MakeInput(flags);
        ChildStatePtr state = girl->currentState();
        if (ChildStatePtr next = state->ExecuteState(*girl)) girl->stateMachine->SwitchState(next);
    }
    void Paint() { Frame({.actionButtonDown = true, .anyKey = true}); }
    void Right() {
        Frame({.leftStick = {1, 0}});
        Frame({});
    }
    static PaintingPart* Cell(PaintingGame* p, int i) { return p->parts[i].get(); }
    // The correct cell's animation ends; the chunk's too when it is complete.
    static void CellEnds(PaintingGame* p, int i) {
        Cell(p, i)->OnCorrectAnimationEnd();
        if (p->blocked) p->chunks[i / 2]->OnCorrectChunkAnimationEnd();
    }
    static int Runs(const engine::Ref<GameplayAction>& a) { return static_cast<CountingAction*>(a.get())->runs; }
};

TEST_F(PaintingTest, WrongAttemptsUnblockAtOnceAndPaintNothing) {
    struct Case {
        const char* name;
        int cell;       // the cell tried
        int painted;    // cells painted first, in order
        bool duringWin;
    };
    for (Case c : {Case{"a later chunk's cell", 2, 0, false}, Case{"a cell twice", 0, 1, false},
                   Case{"during the win", 3, 4, true}}) {
        SCOPED_TRACE(c.name);
        PaintingGame* p = Start(Starter());
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < c.painted; ++i) {
            p->Select(Cell(p, i));
            CellEnds(p, i);
        }
        EXPECT_EQ(p->numberOfpartsSolvedCorrectly, c.duringWin ? 2 : 0);
        const bool wasPainted = Cell(p, c.cell)->isPaintedCorrectly;
        const int wrong = Posts(PaintingGame::wwise_paint_incorrectly);
        p->Select(Cell(p, c.cell));
        EXPECT_FALSE(p->blocked) << "input is taken again at once";
        EXPECT_EQ(Cell(p, c.cell)->isPaintedCorrectly, wasPainted);
        EXPECT_EQ(Posts(PaintingGame::wwise_paint_incorrectly), wrong + 1);
        EXPECT_FALSE(p->isFinished);
        Frame({.specialActionDown = true});
        p->OnGoOutAnimationEnd();
        Step();
        Frame({});
    }
}

TEST_F(PaintingTest, TheWholePictureRunsTheSuccessActionOnceAndLeavingEarlyOnlyTheReset) {
    GA_Drag_Minigame* a = Starter();
    PaintingGame* p = Start(a);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->gameObject(), a->paintingGamePrefab->gameObject()) << "a copy";
    EXPECT_NEAR(p->transform()->position().z, -7.2f, 1e-5f);
    EXPECT_EQ(StateOf(girl), "State_SolvePaintingPuzzle");
    EXPECT_TRUE(boy->canChangeTo) << "switching is not barred";
    EXPECT_EQ(p->currentPart.get(), Cell(p, 0));
    for (int i = 0; i < 4; ++i) {
        if (i > 0) Right();
        EXPECT_EQ(p->currentPart.get(), Cell(p, i));
        Paint();
        EXPECT_TRUE(p->blocked);
        Right();  // ignored while the cell's animation plays
        EXPECT_EQ(p->currentPart.get(), Cell(p, i));
        CellEnds(p, i);
    }
    EXPECT_EQ(Posts(PaintingGame::wwise_paint_correctly), 4);
    EXPECT_EQ(p->numberOfpartsSolvedCorrectly, 2);
    EXPECT_FALSE(p->isFinished) << "until the win animation ends";
    const int moves = Posts(PaintingGame::wwise_game_move);
    Right();  // no neighbour: the sound all the same, the cursor stays
    EXPECT_EQ(Posts(PaintingGame::wwise_game_move), moves + 1);
    EXPECT_EQ(p->currentPart.get(), Cell(p, 3));
    p->OnWinAnimationEnd();
    EXPECT_FALSE(p->text->activeSelf());
    Frame({});
    EXPECT_EQ(StateOf(girl), "State_FreeMove");
    EXPECT_EQ(Runs(a->puzzleFinishedAction), 1);
    EXPECT_EQ(Runs(p->onReset), 0);
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "the finished painting stays";

    // A second start begins again from a fresh copy and is left at once.
    PaintingGame* second = Start(a);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, p);
    EXPECT_FALSE(Cell(second, 0)->isPaintedCorrectly);
    Frame({.specialActionDown = true});
    EXPECT_EQ(Runs(second->onReset), 1);
    EXPECT_TRUE(second->blocked);
    Frame({});
    EXPECT_EQ(StateOf(girl), "State_SolvePaintingPuzzle") << "until the closing animation has removed it";
    second->OnGoOutAnimationEnd();
    Step();
    Frame({});
    EXPECT_EQ(StateOf(girl), "State_FreeMove");
    EXPECT_EQ(Runs(a->puzzleFinishedAction), 1) << "leaving early never runs the success action";
}

TEST_F(PaintingTest, LeavingByASwitchResetsAnUnfinishedPaintingWithoutSuccess) {
    GA_Drag_Minigame* a = Starter();
    PaintingGame* p = Start(a);
    ASSERT_NE(p, nullptr);
    Paint();
    CellEnds(p, 0);
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    EXPECT_EQ(Runs(a->puzzleFinishedAction), 0);
    EXPECT_EQ(Runs(p->onReset), 1);
    EXPECT_TRUE(p->goingOut());
    p->Reset();  // a second reset while going out does nothing
    EXPECT_EQ(Runs(p->onReset), 1);
    // Brought back by name, without its painting, the state leaves at once.
    girl->stateMachine->SwitchState(std::make_shared<State_SolvePaintingPuzzle>());
    Frame({});
    EXPECT_EQ(StateOf(girl), "State_FreeMove");
}

}  // namespace
}  // namespace tavlin::test
