// The dishes board: its set-up from the board text (and the boards it refuses), slides over
// targets up to a blocker, a dish or the edge, the selection order, and the child's state: the
// diagonal stick, a stick held while a dish slides, leaving early, and the achievement at and
// past its move limit.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/actions/minigame_starters.h"
#include "game/minigames/dishes_game.h"
#include "tests/game/achievements/achievements_fixture.h"
#include "tests/game/counting_action.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class DishesTest : public AchievementsTest {
protected:
    void SetUp() override {
        AchievementsTest::SetUp();
        boy = Boy(true);
        girl = Girl();
        Step();
    }

    // A board of the given rows, cells one unit apart, the rows at full width.
    DishesGame* Board(std::vector<std::string> rows, float perspective = 1) {
        GameObject* o = GameObject::Create("Board");
        o->SetActive(false);
        o->transform()->SetPosition({10, 0, 0});
        auto* game = o->AddComponent<DishesGame>();
        game->board = rows;
        game->perspective = perspective;
        for (size_t x = 0; x < (rows.empty() ? 0 : rows[0].size()); ++x) game->positionsX.push_back(static_cast<float>(x));
        for (size_t y = 0; y < rows.size(); ++y) game->positionsY.push_back(-static_cast<float>(y));
        GameObject* dish = GameObject::Create("DishTemplate");
        dish->SetActive(false);
        dish->AddComponent<Dish>()->dishSpeed = 4;
        GameObject* trigger = GameObject::Create("ObjectTrigger");
        trigger->SetTag("Dish");
        trigger->transform()->SetParent(dish->transform(), false);
        game->dishPrefab = dish->GetComponent<Dish>();
        o->SetActive(true);
        Step();
        return game;
    }
    static std::string Row(const DishesGame* g, int y) { return std::string(g->boardInPlay[y].begin(), g->boardInPlay[y].end()); }
    static Dish* DishAt(const DishesGame* g, int i) { return g->dishes[i].get(); }
    // A move and the slide to its end.
    void Slide(DishesGame* g, GameKeyTypes key) {
        g->Move(key);
        Step(120);
    }
    // One frame of input for the girl's state.
    void Frame(const InputFlags& flags) {
        MakeInput(flags);
        ChildStatePtr state = girl->currentState();
        if (ChildStatePtr next = state->ExecuteState(*girl)) girl->stateMachine->SwitchState(next);
    }
    GA_Dishes_Minigame* Starter(DishesGame* g) {
        auto* a = GameObject::Create("Dishes")->AddComponent<GA_Dishes_Minigame>();
        a->dishesGamePrefab = g;
        a->puzzleFinishedAction = GameObject::Create("Served")->AddComponent<CountingAction>();
        return a;
    }
    static int Posts(const std::string& event) {
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Post && call.name == event) ++n;
        return n;
    }
    static int Runs(GA_Dishes_Minigame* a) { return static_cast<CountingAction*>(a->puzzleFinishedAction.get())->runs; }
    std::string StateOf(CharacterControler* c) const { return StateClassOf(c->currentState().get()); }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
};

TEST_F(DishesTest, TheBoardTextSetsUpDishesBlockersAndFreeCellsInPerspective) {
    DishesGame* g = Board({"C.cb", "T..t", "s.xS"}, 0.5f);
    ASSERT_EQ(g->dishes.size(), 3u);
    EXPECT_EQ(Row(g, 0), "C..b");
    EXPECT_EQ(Row(g, 1), "T...");
    EXPECT_EQ(Row(g, 2), "...S");
    EXPECT_EQ(DishAt(g, 1)->type, 'T');
    EXPECT_EQ(DishAt(g, 1)->y, 1);
    // Row 1 of 3 is drawn at Lerp(0.5, 1, 1/3); the square in row 2 at Lerp(0.5, 1, 2/3).
    EXPECT_NEAR(DishAt(g, 2)->transform()->position().x, 10 + 3 * (0.5f + 0.5f * 2 / 3.f), 1e-4f);
    EXPECT_NEAR(DishAt(g, 2)->transform()->position().y, -2, 1e-4f);
    EXPECT_NEAR(DishAt(g, 0)->transform()->localScale().x, 0.75f, 1e-6f);
    EXPECT_EQ(DishAt(g, 0)->TriggerObject->name(), "ObjectTrigger");
    EXPECT_EQ(g->currentDish, 1) << "the second dish is selected first";

    struct Bad {
        std::vector<std::string> rows;
        const char* why;
    };
    for (const Bad& b : {Bad{{"c..", "..b"}, "has no dishes"}, Bad{{"C..", ".c"}, "has rows of unequal length"}}) {
        SCOPED_TRACE(b.why);
        engine::LogCapture log;
        DishesGame* bad = Board(b.rows);
        EXPECT_TRUE(bad->dishes.empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, b.why));
        bad->Move(GameKeyTypes::Right);  // nothing to move, nothing to overrun
        EXPECT_FALSE(bad->blocked);
    }
    engine::LogCapture log;
    GameObject* o = GameObject::Create("Short");
    o->SetActive(false);
    auto* s = o->AddComponent<DishesGame>();
    s->board = {"C.c"};
    s->positionsX = {0, 1};
    s->positionsY = {0};
    s->dishPrefab = g->dishPrefab;
    o->SetActive(true);
    Step();
    EXPECT_TRUE(s->dishes.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has fewer positions than cells"));
}

TEST_F(DishesTest, APushSlidesOverTargetsToABlockerADishOrTheEdge) {
    // The square slides right over the circle's target up to the blocker, then down to the
    // edge, then left up to the triangle.
    DishesGame* g = Board({"Sctb.", ".....", "T...."});
    g->SelectNextDish();
    ASSERT_EQ(g->currentDish, 0);
    Dish* square = DishAt(g, 0);
    g->Move(GameKeyTypes::Up);  // the edge: no move
    EXPECT_FALSE(g->blocked);
    Slide(g, GameKeyTypes::Right);
    EXPECT_EQ(Row(g, 0), "..Sb.");
    EXPECT_EQ(g->currentMoves, 1);
    EXPECT_NEAR(square->transform()->position().x, 12, 1e-4f);
    g->Move(GameKeyTypes::Right);  // the blocker is next to it
    EXPECT_FALSE(g->blocked);
    Slide(g, GameKeyTypes::Down);
    EXPECT_EQ(Row(g, 2), "T.S..");
    Slide(g, GameKeyTypes::Left);
    EXPECT_EQ(Row(g, 2), "TS...") << "up to the other dish";
    EXPECT_EQ(g->currentMoves, 3) << "refused pushes are not counted";
    EXPECT_EQ(Posts("Play_025_move_plate"), 3);
    EXPECT_FALSE(g->isFinished);
}

TEST_F(DishesTest, SelectionStartsAtTheSecondDishAndWraps) {
    DishesGame* g = Board({"C.S.T"});
    std::vector<int> order{g->currentDish};
    for (int i = 0; i < 3; ++i) {
        g->SelectNextDish();
        order.push_back(g->currentDish);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
    DishesGame* one = Board({"C.c"});
    EXPECT_EQ(one->currentDish, 0) << "a single dish is selected at once";
}

TEST_F(DishesTest, TheStateMovesSidewaysOnADiagonalAndOnceForAHeldStick) {
    DishesGame* g = Board({"....", ".C..", "...."});
    GA_Dishes_Minigame* a = Starter(g);
    a->Action(girl->gameObject());
    ASSERT_EQ(StateOf(girl), "State_SolveDishesMinigame");
    EXPECT_FALSE(boy->canChangeTo);
    Frame({.leftStick = {0.7f, 0.7f}});
    EXPECT_TRUE(g->blocked);
    EXPECT_EQ(Row(g, 1), "...C") << "the x edge is tested first";
    // The slide's frames run by hand: the root's own step would read a stick at rest.
    for (int i = 0; i < 120; ++i) {
        Frame({.leftStick = {0, 1}});
        engine::tweens::Runner().Advance(1 / 60.f, 1 / 60.f);
    }
    EXPECT_FALSE(g->blocked);
    EXPECT_EQ(Row(g, 1), "...C") << "a stick held while the dish slid moved nothing";
    EXPECT_EQ(Row(g, 0), "....");
    Frame({.leftStick = {0, 1}});
    EXPECT_EQ(Row(g, 0), "....") << "held: no new edge";
    Frame({});
    Frame({.leftStick = {0, 1}});
    EXPECT_EQ(Row(g, 0), "...C");
    Step(120);
    // Leaving early hides the board, runs no success action, keeps the dishes.
    Frame({.specialActionDown = true});
    EXPECT_EQ(StateOf(girl), "State_FreeMove");
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_EQ(Runs(a), 0);
    EXPECT_TRUE(boy->canChangeTo);
    EXPECT_EQ(Row(g, 0), "...C");
}

TEST_F(DishesTest, SolvingRunsTheSuccessActionAndReportsTheAchievementWithinTheLimit) {
    ServiceFile(true);
    Manager();
    Step(4);
    // Past the limit first: a report would complete the achievement and hide the second.
    for (int limit : {0, 1}) {
        SCOPED_TRACE(limit);
        DishesGame* g = Board({"C.c"});
        g->movesForAczi = limit;
        GA_Dishes_Minigame* a = Starter(g);
        a->Action(girl->gameObject());
        Frame({.leftStick = {1, 0}});
        Step(120);
        EXPECT_TRUE(g->isFinished);
        Frame({});
        EXPECT_EQ(StateOf(girl), "State_FreeMove");
        EXPECT_EQ(Runs(a), 1);
        EXPECT_TRUE(g->gameObject()->activeSelf()) << "the board stays open";
        EXPECT_EQ(Reports("ACH_08_DINNER_SERVED"), limit == 1 ? 1 : 0);
    }
}

}  // namespace
}  // namespace tavlin::test
