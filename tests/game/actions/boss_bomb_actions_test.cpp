// The actions that start and end the lamp boss and drive the bomb: each reaches its target, the
// broken nose's three steps come a second of play apart, and a missing target is logged and
// skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/actions/boss_bomb_actions.h"
#include "tests/game/enemies/boss_fixture.h"
#include "tests/game/enemies/bomb_distance_fixture.h"
#include "tests/game/enemies/bomb_fixture.h"

namespace tavlin::test {
namespace {

template <class A> A* BossBombAction(engine::GameObject* on = nullptr) {
    if (!on) on = engine::GameObject::Create("Order");
    return on->AddComponent<A>();
}

TEST_F(BossTest, TheStartAndExitActionsDriveTheBoss) {
    boss->firstStageAlt = {{0, ArgType::Rig, 1, 5}};
    auto* start = BossBombAction<GA_StartBoss>();
    start->boss = boss;
    start->Action(nullptr);
    EXPECT_EQ(StateName(), "BossState_Entrance");
    ASSERT_TRUE(StepUntil("BossState_StageOne", 3)) << "the plain entrance leads into stage one";

    start->secondStageMode = true;
    start->Action(nullptr);
    auto* entrance = StateAs<BossState_Entrance>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->secondStage);

    auto* exit = BossBombAction<GA_ExitBoss>();
    exit->boss = boss;
    exit->Action(nullptr);
    EXPECT_EQ(StateName(), "BossState_Exit");
    for (int i = 0; i < 100 && boss->enabled(); ++i) Step(1, kBossDt);
    EXPECT_FALSE(boss->enabled());
    EXPECT_EQ(exited->runs, 1);
}

TEST_F(BombTest, TheBrokenNosePanicsAtOnceThenBurstsAndStopsASecondOfPlayApart) {
    engine::GameObject* nose = engine::GameObject::Create("NoseFollower");
    auto* follower = nose->AddComponent<VerticalMovement>();
    follower->autoUpdate = false;
    auto* breakNose = BossBombAction<GA_Bomb_Break_Nose>();
    breakNose->transform()->SetParent(creature->transform(), false);
    breakNose->nose = follower;
    creature->OnTriggerEnter2D(ColliderOf(boy));

    engine::LogCapture log;
    breakNose->Action(boy->gameObject());
    EXPECT_EQ(breakNose->b.get(), creature);
    EXPECT_TRUE(creature->toLateToSleep);
    EXPECT_TRUE(follower->autoUpdate);
    EXPECT_EQ(BombPhaseCount(log, 3), 1);
    EXPECT_EQ(Playing("whole"), "bomb");

    // Frames of 0.05 s: each step counts the use's frame time at once and one frame time per
    // frame, so a second is over on the nineteenth frame; the paused frame 5 adds nothing to the
    // frame after it and puts the burst one frame later. The stop follows nineteen frames on.
    struct Mark {
        int frame;
        bool paused;
        int phase4, phase5;
    };
    const std::vector<Mark> steps = {{5, true, 0, 0},  {19, false, 0, 0}, {20, false, 1, 0},
                                     {38, false, 1, 0}, {39, false, 1, 1}, {60, false, 1, 1}};
    int frame = 0;
    for (const Mark& s : steps) {
        while (frame < s.frame) {
            ++frame;
            TavlinGame::gameplayPaused(frame == 5);
            Step(1, kBombDt);
        }
        TavlinGame::gameplayPaused(false);
        EXPECT_EQ(BombPhaseCount(log, 4), s.phase4) << "after frame " << s.frame;
        EXPECT_EQ(BombPhaseCount(log, 5), s.phase5) << "after frame " << s.frame;
    }
    EXPECT_FALSE(eyePiece->activeSelf()) << "the eyes burst";
    EXPECT_FALSE(Part("eyes")->enabled()) << "everything stopped";
    creature->OnTriggerExit2D(ColliderOf(boy));
    EXPECT_EQ(BombPhaseCount(log, 6), 0) << "too late to sleep";
}

TEST_F(BombDistanceTest, TheCloseAndBlindActionsReachTheBeeper) {
    auto* blind = BossBombAction<GA_Set_Bomb_Blind>();
    blind->bomb = beeper;
    auto* close = BossBombAction<GA_Bomb_Close>();
    close->bomb = beeper;
    Enter();
    EXPECT_EQ(At(12), "idle2 pip2");
    blind->enable = true;
    blind->Action(nullptr);
    EXPECT_TRUE(beeper->blind);
    EXPECT_EQ(Trace(), "blind2Start");
    blind->enable = false;
    blind->Action(nullptr);
    EXPECT_FALSE(beeper->blind);
    EXPECT_EQ(Trace(), "blind2End");
    At(24);
    close->Action(nullptr);
    EXPECT_EQ(Trace(), "close pip0");
    EXPECT_FALSE(beeper->doUpdate);
    EXPECT_EQ(At(8), "") << "closed for good";
}

TEST_F(BombDistanceTest, AnActionWithoutItsTargetIsLoggedAndSkipped) {
    Enter();
    At(12);
    Trace();
    engine::GameObject* loose = engine::GameObject::Create("Loose");  // no bomb on its parent
    loose->transform()->SetParent(engine::GameObject::Create("Parent")->transform(), false);
    struct Case {
        const char* name;
        GameplayAction* action;
    };
    const std::vector<Case> cases = {
        {"GA_StartBoss", BossBombAction<GA_StartBoss>()},
        {"GA_ExitBoss", BossBombAction<GA_ExitBoss>()},
        {"GA_Bomb_Break_Nose", BossBombAction<GA_Bomb_Break_Nose>(loose)},
        {"GA_Bomb_Close", BossBombAction<GA_Bomb_Close>()},
        {"GA_Set_Bomb_Blind", BossBombAction<GA_Set_Bomb_Blind>()},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.action->Action(boy->gameObject());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.name)) << c.name;
        Step(30);
        EXPECT_EQ(Trace(), "") << c.name;
    }
    EXPECT_TRUE(beeper->doUpdate);
    EXPECT_FALSE(beeper->blind);
}

}  // namespace
}  // namespace tavlin::test
