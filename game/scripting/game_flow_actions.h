#pragma once
// Game-flow actions: a level script reaches the stage flow and the achievements through them.
// None changes useNext, so the chain always goes on after the effect.
#include <string>

#include "engine/object/ref.h"
#include "game/minigames/minigame_house.h"
#include "game/scripting/blackboard.h"
#include "game/scripting/game_over_parameters.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// Saves at a checkpoint as if a child had touched its trigger. A number the stage has no
// checkpoint for (the default -1 among them) is logged and saves nothing.
class GA_TriggerCheckpoint : public GameplayAction {
public:
    int checkpointNumber = -1;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("checkpointNumber", checkpointNumber);
    }
    void PerformedAction() override;
};

// Loads a stage from its start, deleting the run-time checkpoint files.
class GA_LoadStage : public GameplayAction {
public:
    int stageNumber = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("stageNumber", stageNumber);
    }
    void PerformedAction() override;
};

// Sends the target child to the game-over sequence.
class GA_Game_Over : public GameplayAction {
public:
    bool useObjectThatTriggered = false;  // a child calling it becomes the target
private:
    SharedGameOverParameters request_ = std::make_shared<GameOverParameters>();
public:
    GameOverParameters& gameOverParameters = *request_;  // handed to the game-over state as is
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("useObjectThatTriggered", useObjectThatTriggered);
        v("gameOverParameters", gameOverParameters);
    }
    void PerformedAction() override;
};

class GA_Set_Achievement : public GameplayAction {
public:
    std::string achievementName;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("achievementName", achievementName);
    }
    void PerformedAction() override;
};

class GA_Set_Achievement_2 : public GA_Set_Achievement {};

// Granted when the player left the drone-route panel after changing it at most maxMovements times.
class GA_SetAchievementMinigameHouse : public GameplayAction {
public:
    std::string achievementName = "com.brintel.fancytech";
    int maxMovements = 3;
    engine::Ref<MinigameHouse> minigameHouse;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("achievementName", achievementName);
        v("maxMovements", maxMovements);
        v("minigameHouse", minigameHouse);
    }
    void PerformedAction() override;
};

class GA_SetAchievementLightGirl : public GameplayAction {
public:
    void PerformedAction() override;
};

class GA_ClearRun_Reset : public GameplayAction {
public:
    void PerformedAction() override;
};

class GA_ClearRun_Submit : public GameplayAction {
public:
    void PerformedAction() override;
};

// A desktop store's statistic. Nothing is reported on any platform; a run only works out the
// value it would report (currentStatValue).
class GA_Increment_Statistic : public GameplayAction {
public:
    std::string statisticName;
    std::string correspondingAchievementName;
    int minValueToTriggerAchievement = 0;
    bool useBlackboardVariable = false;
    engine::Ref<Blackboard> blackboard;
    std::string blockboardVariableName;
    bool useCustomValue = false;
    int value = 0;
    // Run time.
    int currentStatValue = 0;
    bool fireFeedbackNextTimeStatsStored = false;
    bool hasValue = false;  // the last run worked out a value

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("statisticName", statisticName);
        v("correspondingAchievementName", correspondingAchievementName);
        v("minValueToTriggerAchievement", minValueToTriggerAchievement);
        v("useBlackboardVariable", useBlackboardVariable);
        v("blackboard", blackboard);
        v("blockboardVariableName", blockboardVariableName);
        v("useCustomValue", useCustomValue);
        v("value", value);
    }
    void PerformedAction() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // 1 for this action; the previous value plus 1 for the second form.
    virtual int DefaultIncrement() const { return 1; }
    bool registersForStats_ = true;

private:
    int statsToken_ = 0;
};

class GA_Increment_Statistic_2 : public GA_Increment_Statistic {
public:
    GA_Increment_Statistic_2() { registersForStats_ = false; }

protected:
    int DefaultIncrement() const override { return currentStatValue + 1; }
};

}  // namespace tavlin
