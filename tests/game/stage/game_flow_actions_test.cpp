// Game-flow actions: checkpoints set from a script, stage loads, achievements and counters over
// the game service, the statistic's worked-out value, and the game over.
#include <string>

#include "tests/game/bare_ladder.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/service/fake_game_service.h"
#include "engine/service/game_service.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/minigames/minigame_house.h"
#include "game/save/checkpoint_data.h"
#include "game/save/checkpoint_trigger.h"
#include "game/scripting/blackboard.h"
#include "game/scripting/game_flow_actions.h"
#include "game/achievements/achievement_counters.h"
#include "game/achievements/achievement_manager.h"
#include "game/ui/extras_manager.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/stage/stage_flow_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// Shared base for the action tests: it brings a stage to the point where play has begun and offers
// short ways to create components and to read what the fake service received.
class GameFlowActions : public StageFlowTest {
protected:
    // Stage 2 loaded and started, its checkpoint 1 registered.
    StageLoader* StageStarted() {
        // The order is fixed: the load runs up to its prompt, the tap answers it, and one more
        // frame lets the stage begin. Checkpoint 0 is the starting point, which later checks of
        // currentCheckpoint rely on.
        StageLoader* loader = MakeLoaderRoot();
        loader->LoadStageAtCheck(2, 0, false);
        UntilPrompt();
        Tap();
        Frames(1);
        return loader;
    }
    // Each call makes a new object, so two actions of one type never share fields.
    template <class A> A* Make(const std::string& name = "action") {
        return engine::GameObject::Create(name)->AddComponent<A>();
    }
    int Reports(const std::string& id) const {
        int n = 0;
        // Counts successful reports only; an attempt that the service turned down does not show up
        // here.
        for (const auto& r : engine::GameService::fake()->reports())
            if (r.id == id && r.success) ++n;
        return n;
    }
    // The service is initialized before its fake is signed in, and the manager comes last, so it
    // starts with a signed-in player. The test about signing in late does these steps itself, in
    // another order.
    void SignIn() {
        engine::GameService::Initialize();
        engine::GameService::fake()->SetSignedIn(true);
        Make<AchievementManager>("Achievements");
    }
};

TEST_F(GameFlowActions, TriggerCheckpointSavesOnceAndTheTriggerIsUsedAfterwards) {
    StageStarted();
    auto* action = Make<GA_TriggerCheckpoint>();
    action->checkpointNumber = 1;
    LogCapture log;
    action->Action(nullptr);
    // The second run finds the trigger already used and must not save again. Counting the log
    // entries shows that, whereas the files would look the same after one save or two.
    action->Action(nullptr);
    int sets = 0;
    for (const auto& e : log.entries())
        if (e.text == "Set the checkpoint: 1") ++sets;
    EXPECT_EQ(sets, 1);
    EXPECT_TRUE(CheckpointData::checkpoints().at(1)->GetComponent<CheckpointTrigger>()->used);
    EXPECT_TRUE(engine::Files::Exists(persistent() + "/SAVES/stage_1_gameplayGenerated.save"));
    EXPECT_EQ(ProgressText(), R"({"lastStage":2,"lastCheckpoint":1})");
}

TEST_F(GameFlowActions, TriggerCheckpointWithAnUnknownNumberOrNoTriggerSavesNothing) {
    StageLoader* loader = StageStarted();
    auto* action = Make<GA_TriggerCheckpoint>();
    auto* after = Make<GameplayAction>("after");
    // The follow-up action logs its tag when it runs, which makes it visible whether the chain
    // went on after the error.
    action->nextAction = after;
    after->tag = "after";
    after->logging = true;
    LogCapture log;
    action->Action(nullptr);  // the default -1
    EXPECT_TRUE(log.Contains(LogType::Error, "No checkpoint -1 in this stage; nothing saved"));
    EXPECT_TRUE(log.Contains("Performing action: after")) << "the chain goes on";
    // Checked before the second half, as the same log goes on collecting.
    EXPECT_FALSE(log.Contains("Set the checkpoint"));

    engine::GameObject* bare = engine::GameObject::Create("Checkpoint5");
    bare->SetActive(false);  // registers with its id once made active
    // A checkpoint that can be found by its number but has no CheckpointTrigger, which is a
    // different failure from an unknown number and has its own message.
    bare->AddComponent<CheckpointData>()->checkpointID = 5;
    bare->SetActive(true);
    action->checkpointNumber = 5;
    action->Action(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "CheckpointTrigger was nulllll 5"));
    // Still the 0 that the stage was loaded with: neither failed attempt moved the loader.
    EXPECT_EQ(loader->currentCheckpoint(), 0);
    EXPECT_FALSE(engine::Files::Exists(persistent() + "/SAVES/stage_1_gameplayGenerated.save"));
}

TEST_F(GameFlowActions, LoadStageZeroGoesToTheMenuDeletingRunTimeSavesAndKeepsTheLargerExtrasLevel) {
    StageLoader* loader = StageStarted();
    auto* extras = Make<ExtrasManager>("Extras");
    // Higher than the stage being left, so an action that simply stored the current stage would
    // lower it.
    extras->maxEverLevel = 4;
    engine::Files::WriteAllText(persistent() + "/SAVES/x_gameplayGenerated.save", "{}");
    // The target stage is left at its default, which leads to the menu.
    auto* action = Make<GA_LoadStage>();
    action->Action(nullptr);
    EXPECT_EQ(extras->maxEverLevel, 4);
    EXPECT_TRUE(engine::Files::ListFiles(persistent() + "/SAVES").empty());
    // The loader's index changes within the call, while the menu scene becomes active some frames
    // later. That is why the scene is checked only after stepping.
    EXPECT_EQ(loader->currentLevelIdx(), 0);
    EXPECT_FALSE(StageLoader::isLoading()) << "the short way";
    Frames(40);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu");
    EXPECT_TRUE(TavlinGame::isMainMenu());
}

// Three runs give one report. The first, while signed out, is dropped and not kept for later, or
// it would arrive after the sign-in; the third names an achievement that has already succeeded.
TEST_F(GameFlowActions, AchievementsReachTheServiceOnlyWhenSignedInAndOnce) {
    StageStarted();
    auto* action = Make<GA_Set_Achievement>();
    action->achievementName = "com.brintel.first";
    engine::GameService::Initialize();
    Make<AchievementManager>("Achievements");
    action->Action(nullptr);
    Frames(1);
    EXPECT_EQ(Reports("com.brintel.first"), 0) << "not signed in: dropped";
    engine::GameService::fake()->SetSignedIn(true);
    action->Action(nullptr);
    Frames(1);  // the success is known once the service has answered
    // The second action type goes through the same record of finished achievements, so it is the
    // name that counts and not the action that reports it.
    auto* twin = Make<GA_Set_Achievement_2>();
    twin->achievementName = "com.brintel.first";
    twin->Action(nullptr);
    Frames(1);
    EXPECT_EQ(Reports("com.brintel.first"), 1);
}

TEST_F(GameFlowActions, MinigameHouseAchievementUpToMaxMovements) {
    StageStarted();
    SignIn();
    auto* house = Make<MinigameHouse>("Panel");
    for (int used = 0; used <= 4; ++used) {
        auto* action = Make<GA_SetAchievementMinigameHouse>();
        // A new name in each round, because a name reported once is not sent again and would hide
        // the result of later rounds.
        action->achievementName = "com.brintel.fancytech" + std::to_string(used);
        action->minigameHouse = house;
        house->timesUsed = used;
        action->Action(nullptr);
        Frames(1);
        // The limit itself still counts: 0 to 3 uses give one report each, 4 gives none.
        EXPECT_EQ(Reports(action->achievementName), used <= 3 ? 1 : 0) << used;
    }
}

TEST_F(GameFlowActions, CountersReportWithinTheirAllowanceAndDoNothingWhenAbsent) {
    StageStarted();
    SignIn();
    // No counters in the scene: nothing happens, the chains go on.
    Make<GA_ClearRun_Submit>()->Action(nullptr);
    // The actions are given no counter; they look for one in the scene, so a stage without
    // counters must simply let them pass.
    Make<GA_SetAchievementLightGirl>()->Action(nullptr);

    auto* clear = Make<ClearRunAchievementCounter>("ClearRun");
    clear->achievementName = "com.brintel.ghost";
    // Spotted 3 times with 1 allowed, so the submit reports nothing. After the reset it is 0
    // against 1 and the next submit goes through.
    clear->maxTimeSpotted = 1;
    clear->cumulativeSpotted = 3;
    Make<GA_ClearRun_Submit>()->Action(nullptr);
    Frames(1);
    EXPECT_EQ(Reports("com.brintel.ghost"), 0);
    Make<GA_ClearRun_Reset>()->Action(nullptr);
    EXPECT_EQ(clear->cumulativeSpotted, 0);
    Make<GA_ClearRun_Submit>()->Action(nullptr);

    auto* light = Make<LightGirlAchievementCounter>("LightGirl");
    // Exactly at the allowance: the log line "1 <= 1" shows that an equal count passes.
    light->numberOfTimesInState = 1;
    LogCapture log;
    Make<GA_SetAchievementLightGirl>()->Action(nullptr);
    EXPECT_TRUE(log.Contains("1 <= 1"));
    // One frame brings the service's answers to both the submit after the reset and the light
    // counter.
    Frames(1);
    EXPECT_EQ(Reports("com.brintel.ghost"), 1);
    EXPECT_EQ(Reports("ACH_15_AFRAID_OF_THE_DARK"), 1);
}

// One row of the statistic table. "second" picks GA_Increment_Statistic_2, and "value" is compared
// only if hasValue is true, so the 0 in rows without a value is a filler.
struct StatCase {
    const char* name;
    const char* statistic;
    bool useBlackboard;
    bool useCustom;
    int custom;
    bool second;
    bool hasValue;
    int value;
};

class StatisticValue : public GameFlowActions, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatisticValue, IsWorkedOutAndReportedNowhere) {
    const StatCase& c = GetParam();
    StageStarted();
    auto* bb = engine::GameObject::Create("Vars")->AddComponent<Blackboard>();
    // "both" exists as an int and as a float, to show which one is taken. "huge" is far beyond the
    // int range of about 2.1e9, so it has to give no value rather than a broken conversion.
    bb->intParams.Add("kills", 4);
    bb->intParams.Add("both", 1);
    bb->floatParams.Add("both", -2.75f);
    bb->floatParams.Add("huge", 3e30f);
    GA_Increment_Statistic* action = c.second ? Make<GA_Increment_Statistic_2>() : Make<GA_Increment_Statistic>();
    action->statisticName = c.statistic;
    action->useBlackboardVariable = c.useBlackboard;
    action->blackboard = bb;
    action->useCustomValue = c.useCustom;
    action->value = c.custom;
    // The start value tells the two forms apart: the second adds one to it, 6 + 1 = 7, while the
    // first ignores it and gives 1.
    action->currentStatValue = 6;
    action->Action(nullptr);
    EXPECT_EQ(action->hasValue, c.hasValue);
    if (c.hasValue) {
        EXPECT_EQ(action->currentStatValue, c.value);
    }
    // The statistic is only worked out and left in the action's fields; the service must receive
    // nothing.
    EXPECT_TRUE(engine::GameService::fake()->reports().empty());
}

// A custom value wins over counting up: the second form with 9 gives 9, not 7. For "both" the
// float wins over the int 1, and -2.75 is cut toward zero to -2, where rounding down would give
// -3.
INSTANTIATE_TEST_SUITE_P(Cases, StatisticValue,
                         ::testing::Values(StatCase{"noName", "", false, false, 0, false, false, 0},
                                           StatCase{"one", "steps", false, false, 0, false, true, 1},
                                           StatCase{"previousPlusOne", "steps", false, false, 0, true, true, 7},
                                           StatCase{"custom", "steps", false, true, 9, true, true, 9},
                                           StatCase{"intVariable", "kills", true, false, 0, false, true, 4},
                                           StatCase{"floatWinsCutTowardZero", "both", true, false, 0, false, true, -2},
                                           StatCase{"floatTooLarge", "huge", true, false, 0, false, false, 0},
                                           StatCase{"noVariable", "none", true, false, 0, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlowActions, StatisticHearsTheStoreAndTheSecondFormDoesNot) {
    StageStarted();
    auto* first = Make<GA_Increment_Statistic>();
    auto* second = Make<GA_Increment_Statistic_2>();
    // Gives the actions a frame to start, so that the first can be listening before the store
    // speaks.
    Frames(1);
    first->fireFeedbackNextTimeStatsStored = second->fireFeedbackNextTimeStatsStored = true;
    LogCapture log;
    engine::StoreStats::RaiseStatsStored(true);
    // The flag serves one notice and is then cleared. The second form keeps its flag, because the
    // store's event does not reach it.
    EXPECT_FALSE(first->fireFeedbackNextTimeStatsStored);
    EXPECT_TRUE(second->fireFeedbackNextTimeStatsStored);
    EXPECT_TRUE(log.Contains(LogType::Error, "OnUsersStata stored"));
}

// --- Game over -------------------------------------------------------------------------------

class GameOverAction : public ChildrenTest {};

TEST_F(GameOverAction, ChildCallerBecomesTheTargetOtherCallersKeepTheLastOne) {
    CharacterControler* girl = Girl(false, -1);
    CharacterControler* boy = Boy(true, 1);
    Step(2);
    auto* action = engine::GameObject::Create("GameOver")->AddComponent<GA_Game_Over>();
    // With this flag the caller is considered first; the authored target stands in when the caller
    // is no child, as with the stone.
    action->useObjectThatTriggered = true;
    action->gameOverParameters.target = girl;
    action->Action(engine::GameObject::Create("Stone"));
    // The cast gives null for any other state, so this checks both that the girl changed state and
    // that she is the one responsible.
    auto* state = dynamic_cast<State_ResponsibleForGameEnd*>(girl->stateMachine->currentMachineState().get());
    ASSERT_TRUE(state) << "a caller that is no child: the authored target";
    // The test sets none of these three, so they are the action's own defaults arriving in the
    // state.
    EXPECT_EQ(state->gameOverParameters.timeBeforeGameOver, 0.5f);
    EXPECT_EQ(state->gameOverParameters.mainPlayerIdleAnimationTag, "Hands");
    EXPECT_TRUE(state->gameOverParameters.shouldBlockOtherPlayer);

    // The boy is held by the girl's game over; a second one cannot switch him out of it.
    action->Action(boy->gameObject());
    EXPECT_TRUE(dynamic_cast<State_Blocked*>(boy->stateMachine->currentMachineState().get()));
    // The target is replaced before the state change is tried, so the boy stays recorded although
    // he could not leave his blocked state. A later run with a caller that is no child would
    // therefore pick him, not the girl.
    EXPECT_EQ(action->gameOverParameters.target.get(), boy) << "kept for the next run";
}

TEST_F(GameOverAction, TheStateWorksOnTheActionsOwnRequest) {
    CharacterControler* girl = Girl(false, -1);
    CharacterControler* boy = Boy(true, 1);
    Step(2);
    // Both children come off a ladder, where the game-over poses are not played.
    boy->stateMachine->ForceState(OnBareLadder());
    // Both children need the ladder state, as each of the two animation tags below belongs to one
    // of them.
    girl->stateMachine->ForceState(OnBareLadder());
    auto* action = engine::GameObject::Create("GameOver")->AddComponent<GA_Game_Over>();
    action->gameOverParameters.target = boy;
    action->Action(nullptr);
    ASSERT_TRUE(dynamic_cast<State_ResponsibleForGameEnd*>(boy->stateMachine->currentMachineState().get()));
    // What the states changed in the request, the action's record shows.
    EXPECT_EQ(action->gameOverParameters.mainPlayerIdleAnimationTag, "");
    EXPECT_EQ(action->gameOverParameters.otherPlayerIdleAnimationTag, "");
}

// With neither a caller nor an authored target no child can end the game, so the action logs an
// error and must still run the next one.
TEST_F(GameOverAction, WithoutATargetItLogsAndTheChainGoesOn) {
    auto* action = engine::GameObject::Create("GameOver")->AddComponent<GA_Game_Over>();
    auto* after = engine::GameObject::Create("After")->AddComponent<GameplayAction>();
    after->tag = "after game over";
    after->logging = true;
    action->nextAction = after;
    LogCapture log;
    action->Action(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Game over without a child"));
    EXPECT_TRUE(log.Contains("Performing action: after game over"));
}

}  // namespace
}  // namespace tavlin::test
