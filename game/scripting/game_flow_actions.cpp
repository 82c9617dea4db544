/*
 * Effects that level scripts use to save at a checkpoint, load a stage, end an attempt, grant
 * achievements and work out a statistic. GameplayAction::Action calls each PerformedAction and
 * then counts the run, fires hooks and continues the chain. An effect that returns early because
 * something is missing is therefore still counted as a run, and a one-time action is still used
 * up.
 */
#include "game/scripting/game_flow_actions.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/service/game_service.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/core/stage_flow.h"
#include "game/input/mobile_input.h"
#include "game/minigames/minigame_house.h"
#include "game/save/checkpoint_data.h"
#include "game/save/checkpoint_trigger.h"
#include "game/scripting/blackboard.h"
#include "game/achievements/achievement_counters.h"
#include "game/achievements/achievement_manager.h"
#include "game/ui/extras_manager.h"

namespace tavlin {

void GA_TriggerCheckpoint::PerformedAction() {
    auto& registry = CheckpointData::checkpoints();
    auto it = registry.find(checkpointNumber);
    // The entry can exist while its reference is empty, so both cases are ruled out before the
    // component lookup.
    if (it == registry.end() || !it->second) {
        engine::Log::Error("No checkpoint " + std::to_string(checkpointNumber) + " in this stage; nothing saved");
        return;
    }
    CheckpointTrigger* trigger = it->second->GetComponent<CheckpointTrigger>();
    if (!trigger) {
        engine::Log::Error("CheckpointTrigger was nulllll " + std::to_string(checkpointNumber));
        return;
    }
    if (trigger->used) return;
    // The flag lives on the trigger, not on this action, so a second action naming the same
    // checkpoint finds it set and saves nothing.
    trigger->used = true;
    trigger->SetCheckpoint();
}

void GA_LoadStage::PerformedAction() {
    // Each of the three services is optional here: a missing one is skipped and the others are
    // still called.
    if (ExtrasManager* extras = ExtrasManager::instance()) extras->RecalcMaxLevelIndex(stageNumber);
    if (StageFlow* loader = ReadinessGate::stageLoader()) loader->LoadStageAtCheck(stageNumber, 0, true);
    if (MobileInput* touch = MobileInput::Instance()) touch->StopGameplay();
}

void GA_Game_Over::PerformedAction() {
    // A caller that is not a child leaves the target as it was. A child that is taken overwrites
    // the target in the shared record, so it remains there for later runs.
    if (useObjectThatTriggered && objectUsing) {
        if (CharacterControler* child = objectUsing->GetComponent<CharacterControler>())
            gameOverParameters.target = child;
    }
    CharacterControler* target = gameOverParameters.target.get();
    if (!target || !target->stateMachine) {
        engine::Log::Error("Game over without a child to end the attempt of (" + name() + ")");
        return;
    }
    target->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request_));
}

void GA_Set_Achievement::PerformedAction() {
    if (!AchievementManager::Initialized()) return;
    if (AchievementManager* manager = AchievementManager::instance()) manager->SetAchievement(achievementName, 100);
}

void GA_SetAchievementMinigameHouse::PerformedAction() {
    AchievementManager* manager = AchievementManager::instance();
    if (!manager || !minigameHouse) return;
    // The limit is inclusive: with maxMovements 3, three uses grant the achievement and four do
    // not.
    if (maxMovements >= minigameHouse->timesUsed) manager->SetAchievement(achievementName, 100);
}

void GA_SetAchievementLightGirl::PerformedAction() {
    if (LightGirlAchievementCounter* counter = LightGirlAchievementCounter::instance()) counter->SetAchievement();
}

void GA_ClearRun_Reset::PerformedAction() {
    if (ClearRunAchievementCounter* counter = ClearRunAchievementCounter::instance()) counter->Reset();
}

void GA_ClearRun_Submit::PerformedAction() {
    if (ClearRunAchievementCounter* counter = ClearRunAchievementCounter::instance()) counter->Submit();
}

void GA_Increment_Statistic::Start() {
    if (!registersForStats_) return;
    // The callback holds a bare this, so the subscription must not outlive the action; OnDestroy
    // ends it through the token.
    statsToken_ = engine::StoreStats::OnStatsStored().Subscribe([this](bool) {
        engine::Log::Error("OnUsersStata stored");
        fireFeedbackNextTimeStatsStored = false;
    });
}

void GA_Increment_Statistic::OnDestroy() {
    if (statsToken_) engine::StoreStats::OnStatsStored().Unsubscribe(statsToken_);
    statsToken_ = 0;
    // The base must still run, since it gives back the update manager slot.
    GameplayAction::OnDestroy();
}

void GA_Increment_Statistic::PerformedAction() {
    // Worked out as a store build would, reported nowhere.
    hasValue = false;
    if (statisticName.empty()) return;
    if (useBlackboardVariable) {
        if (!blackboard) return;
        const Blackboard& bb = *blackboard;
        // A float parameter wins over an int one of the same name.
        if (const float* f = bb.floatParams.Find(statisticName)) {
            // A value an int cannot hold gives none rather than an undefined cut.
            const double cut = std::trunc(static_cast<double>(*f));
            // The check is done in double, where the int limits are exact. 3.9 becomes 3 and -3.9
            // becomes -3, while 2147483648 is one past the maximum and gives no value.
            if (!std::isfinite(cut) || cut < INT32_MIN || cut > INT32_MAX) return;
            currentStatValue = static_cast<int>(cut);
        } else if (const int* i = bb.intParams.Find(statisticName)) {
            currentStatValue = *i;
        } else {
            return;
        }
    } else {
        // DefaultIncrement reads currentStatValue before it is overwritten, so the second form
        // counts 1, 2, 3 over successive runs from 0.
        currentStatValue = useCustomValue ? value : DefaultIncrement();
    }
    hasValue = true;
}

}  // namespace tavlin
