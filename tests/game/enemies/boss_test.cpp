// The lamp boss: its lamps' flickers, the entrance into stage one, stage one's schedule (one
// start per step, flicker before move, refused entries), stage two's steps, and the exit that
// fires its action and lets go of the radars when a fight is cut short.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/enemies/boss_fixture.h"

namespace tavlin::test {
namespace {

// The argument true asks for an off flicker, which drops flag, light and radar in the call itself
// and leaves only the callback for the end. With false the flag rises at once, but light and radar
// wait for the end.
TEST_F(BossTest, AnOffFlickerDarkensAtOnceAndAnOnFlickerLightsAtItsEnd) {
    BossLamp* lamp = lamps["left"];
    lamp->SetLampLight(true);
    lamp->lampOn = true;
    int calls = 0;
    lamp->FlickerLamp(true, [&] { ++calls; });
    EXPECT_FALSE(lamp->lampOn);
    EXPECT_TRUE(lamp->flicking);
    EXPECT_FALSE(lamp->light->enabled());
    EXPECT_FALSE(lamp->radar->enabled());
    Step(8, kBossDt);  // the 0.3 s flicker is over
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(lamp->flicking);

    lamp->FlickerLamp(false);
    EXPECT_TRUE(lamp->lampOn) << "the flag tells at once";
    // Two steps are 0.1 s of the 0.3 s flicker; the six that follow bring it to 0.4 s, safely past
    // the end.
    Step(2, kBossDt);
    EXPECT_FALSE(Lit(lamp)) << "still dark while it flickers";
    Step(6, kBossDt);
    EXPECT_TRUE(Lit(lamp));
    EXPECT_FALSE(lamp->flicking);

    lamp->CloseLamp();
    EXPECT_FALSE(Lit(lamp));
    lamp->OpenLamp();
    // 12 steps are 0.6 s, so the check falls about 0.1 s into the flicker that follows the
    // opening. Here the lamp is already lit while it flickers, unlike after a plain on flicker.
    Step(12, kBossDt);  // the 0.5 s open, then into the on flicker
    EXPECT_TRUE(Lit(lamp));
    EXPECT_TRUE(lamp->flicking) << "an opened lamp ends in an on flicker";
    Step(8, kBossDt);
    EXPECT_FALSE(lamp->flicking);
}

TEST_F(BossTest, TheEntranceLowersTheBossOpensItAndStartsStageOne) {
    // The entry lasts 5 s, longer than the 3 s waited for below, so the stage cannot finish and
    // hand over to the exit in the meantime.
    boss->firstStageAlt = {{0, ArgType::Rig, 1, 5}};  // keeps stage one running
    boss->StartBoss(false);
    EXPECT_EQ(StateName(), "BossState_Entrance");
    EXPECT_FALSE(lamps["s0"]->gameObject()->activeSelf()) << "second-stage lamps are put away";
    EXPECT_FALSE(Lit(lamps["left"]));
    Step(1, kBossDt);
    // One step at speed 4 covers 0.2 units, so the boss is at 9.8. The full offset of 2 takes 0.5
    // s and ends at 8.
    EXPECT_NEAR(boss->transform()->position().y, 10 - 4 * kBossDt, 1e-4f);
    ASSERT_TRUE(StepUntil("BossState_StageOne", 3));
    EXPECT_FLOAT_EQ(boss->transform()->position().y, 8);
    EXPECT_EQ(begins->runs, 1);
    EXPECT_EQ(Back()->parent(), nullptr) << "the back segments trail on their own";
    Step(60, kBossDt);  // the lamp rig's 3 s tween
    // The rig's own 20 above the boss at 8 makes 28, and the tween lowers it by 14.5 to 13.5.
    EXPECT_NEAR(engine::GameObject::Find("rig2")->transform()->position().y, 8 + 20 - 14.5f, 1e-3f);
    EXPECT_TRUE(Lit(lamps["left"])) << "opened";
}

TEST_F(BossTest, StageOneStartsOneEntryPerStepAndFlickersALampBeforeItMoves) {
    BossLamp* left = lamps["left"];
    // The lamp has to count as on, or there would be no off flicker for the move to wait for.
    left->lampOn = true;
    // The later entry is listed first on purpose, so that the check on the front of the queue
    // proves the sorting.
    boss->firstStageAlt = {{0.5f, ArgType::LampLeft, 2, 0.4f, false}, {0.0f, ArgType::Head, 1, 0.2f}};
    engine::Transform* head = boss->bossHead.get();
    StartStage(std::make_shared<BossState_StageOne>());
    auto* stage = StateAs<BossState_StageOne>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->qArg.size(), 2u);
    EXPECT_EQ(stage->qArg.front().type, ArgType::Head) << "sorted by start time";
    std::vector<int> startedAt;
    bool movedWhileFlicking = false;
    float leftX = left->transform()->localPosition().x;
    // Two seconds are enough: the lamp entry is due at 0.5 s, flickers for 0.3 s and moves for 0.4
    // s, so the stage ends after about 1.2 s.
    for (int step = 1; step <= 40 && StateName() == "BossState_StageOne"; ++step) {
        // A start is recognised by the queue getting shorter during a step, so the size is taken
        // just before it.
        const size_t queued = stage->qArg.size();
        Step(1, kBossDt);
        // The machine drops the stage when it switches to the exit, so `stage` must not be read
        // after that.
        if (StateName() != "BossState_StageOne") break;
        if (stage->qArg.size() < queued) startedAt.push_back(step);
        EXPECT_LE(queued - stage->qArg.size(), 1u);
        if (left->flicking && left->transform()->localPosition().x != leftX) movedWhileFlicking = true;
    }
    ASSERT_EQ(startedAt.size(), 2u);
    EXPECT_EQ(startedAt[0], 1) << "the first step whose time exceeds 0";
    EXPECT_GT(startedAt[1] * kBossDt, 0.5f - 1e-4f);
    EXPECT_NE(startedAt[0], startedAt[1]);
    EXPECT_FALSE(movedWhileFlicking);
    EXPECT_FALSE(left->lampOn);
    EXPECT_NEAR(left->transform()->localPosition().x, leftX + 2, 1e-4f);
    EXPECT_NEAR(head->localPosition().x, 1, 1e-4f);
    EXPECT_EQ(StateName(), "BossState_Exit");
    EXPECT_EQ(finished->runs, 1);
    EXPECT_EQ(finished->lastCaller, boss->gameObject());
    EXPECT_EQ(Back()->parent(), boss->transform()) << "the back is attached again";
}

// With equal start times only the limit of one entry per step can keep the two starts apart.
TEST_F(BossTest, TwoEntriesDueAtOnceStartOnTwoSteps) {
    boss->firstStageAlt = {{0.0f, ArgType::Head, 1, 0.2f}, {0.0f, ArgType::Head, 1, 0.2f}};
    StartStage(std::make_shared<BossState_StageOne>());
    auto* stage = StateAs<BossState_StageOne>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->qArg.size(), 2u);
    Step(1, kBossDt);
    EXPECT_EQ(stage->qArg.size(), 1u) << "one entry a step, though both are due";
    Step(1, kBossDt);
    EXPECT_EQ(stage->qArg.size(), 0u);
}

TEST_F(BossTest, EntriesWithoutATargetAreRefusedAndTheScheduleGoesOn) {
    boss->lampsFirstStage.resize(1);  // no right lamp
    boss->bossHead = nullptr;
    // The first two entries lack a target; the last is valid and comes after them, so reaching the
    // exit shows that a refusal neither stops nor blocks the queue.
    boss->firstStageAlt = {{0, ArgType::Head, 1, 0.1f}, {0.05f, ArgType::LampRight, 1, 0.1f},
                           {0.1f, ArgType::Rig, 1, 0}};
    engine::LogCapture log;
    StartStage(std::make_shared<BossState_StageOne>());
    ASSERT_TRUE(StepUntil("BossState_Exit", 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "target cannot be null"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "first-stage lamp 1 of 1"));
    EXPECT_FLOAT_EQ(boss->transform()->position().x, 0) << "a zero-length move finishes at once, unmoved";
}

TEST_F(BossTest, StageTwoHoldsEachStepAndFlickersOnlyTheLampsThatChange) {
    struct Case {
        const char* name;
        std::vector<SecondStageBossArguments> steps;
        std::vector<int> flickers;  // flickers begun per second-stage lamp, over the whole stage
        float exitAfter;            // seconds: the steps' timelines
        bool logsBeyond;            // a flag past the lamp list is logged
    };
    // The list is longer than the two lamps of the scene, and index 5 is the flag that matches no
    // lamp.
    auto flags = [](bool a, bool b, bool beyond = false) {
        std::vector<bool> f(7, false);
        f[0] = a;
        f[1] = b;
        f[5] = beyond;
        return f;
    };
    // In the second case lamp 0 is on in both steps and flickers once, while lamp 1 goes on and
    // then off and flickers twice. The exit is due after the sum of the steps, 0.5 + 0.5 = 1 s.
    const std::vector<Case> cases = {
        {"one step of 2 s", {{2, flags(true, false)}}, {1, 0}, 2, false},
        {"a lamp kept on, another on then off, a flag past the lamps",
         {{0.5f, flags(true, true)}, {0.5f, flags(true, false, true)}}, {1, 2}, 1, true},
    };
    for (const Case& c : cases) {
        // The flags carry over from the case before, and a lamp already on would not flicker when
        // a step asks for it.
        for (auto& [id, lamp] : lamps) lamp->lampOn = false;
        boss->secondStage = c.steps;
        engine::LogCapture log;
        StartStage(std::make_shared<BossState_StageTwo>());
        std::vector<int> flickers(2, 0);
        std::vector<bool> was = {false, false};  // flickering in the step before
        float t = 0;
        while (StateName() == "BossState_StageTwo" && t < 5) {
            Step(1, kBossDt);
            t += kBossDt;
            if (StateName() != "BossState_StageTwo") break;  // the exit's own flickers are not counted
            for (int i = 0; i < 2; ++i) {
                BossLamp* lamp = boss->lampsSecondStage[static_cast<size_t>(i)].get();
                // Only the change from resting to flickering counts. A 0.3 s flicker inside a 0.5
                // s step leaves a rest between two flickers, so both are seen.
                if (lamp->flicking && !was[static_cast<size_t>(i)]) ++flickers[static_cast<size_t>(i)];
                was[static_cast<size_t>(i)] = lamp->flicking;
            }
        }
        EXPECT_EQ(flickers, c.flickers) << c.name;
        EXPECT_GT(t, c.exitAfter) << c.name;
        // The upper limit allows one frame per step and two more for the switch: 2.15 s in the
        // first case and 1.2 s in the second.
        EXPECT_LT(t, c.exitAfter + static_cast<float>(c.steps.size() + 2) * kBossDt) << c.name;
        auto* exit = StateAs<BossState_Exit>();
        ASSERT_NE(exit, nullptr) << c.name;
        EXPECT_TRUE(exit->secondStage) << c.name;
        EXPECT_EQ(log.Contains(engine::LogType::Error, "second-stage lamp 5 of 2"), c.logsBeyond) << c.name;
    }
}

TEST_F(BossTest, TheExitRisesFiresItsActionAndSwitchesTheBossOff) {
    boss->ExitBoss();
    EXPECT_EQ(StateName(), "BossState_Exit");
    // The loop ends when the boss disables itself; 100 steps, or 5 s, are the limit if it does
    // not.
    for (int i = 0; i < 100 && boss->enabled(); ++i) Step(1, kBossDt);
    EXPECT_FALSE(boss->enabled());
    // The exit climbs three times the entrance offset of 2, from 10 to 16.
    EXPECT_FLOAT_EQ(boss->transform()->position().y, 10 + 3 * 2);
    EXPECT_EQ(exited->runs, 1);
    EXPECT_EQ(exited->lastCaller, boss->gameObject());
    Step(5, kBossDt);
    EXPECT_EQ(exited->runs, 1);
}

TEST_F(BossTest, AFightCutShortLetsGoOfItsRadarsWithoutItsActions) {
    // The same first-stage radar is used in both rounds, because stage two listens to it as well.
    DroneRadar* radar = lamps["left"]->radar.get();
    for (bool secondStage : {false, true}) {
        if (secondStage) StartStage(std::make_shared<BossState_StageTwo>());
        else StartStage(std::make_shared<BossState_StageOne>());
        ASSERT_GT(radar->onPlayerSpotted.size(), 0u);
        // Raising the event by hand stands for a sighting and also proves the stage was listening,
        // so the silence after the exit means something.
        radar->onPlayerSpotted.Raise(nullptr);
        EXPECT_EQ(spotted->runs, 1);
        const int finishedBefore = finished->runs;
        boss->ExitBoss();
        EXPECT_EQ(radar->onPlayerSpotted.size(), 0u) << secondStage;
        radar->onPlayerSpotted.Raise(nullptr);
        EXPECT_EQ(spotted->runs, 1) << "no report after the fight";
        EXPECT_EQ(finished->runs, finishedBefore) << "the dropped stage fires nothing";
        EXPECT_EQ(Back()->parent(), boss->transform());
        // The count starts again so that the second round can also expect exactly one report.
        spotted->runs = 0;
    }
}

}  // namespace
}  // namespace tavlin::test
