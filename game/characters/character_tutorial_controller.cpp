#include "game/characters/character_tutorial_controller.h"

#include "game/scripting/gameplay_action.h"
#include "game/core/stage_flow.h"

namespace tavlin {

namespace {
// The first stage, and the last of its checkpoints at which the tutorial still shows.
constexpr int kFirstStage = 2;
constexpr int kLastTutorialCheckpoint = 2;
}  // namespace

void CharacterTutorialController::RecalculateTrigger(GameKeySprites gameKey, engine::GameObject* gameObject) {
    if (tutorialActions.empty() || gameKey != GameKeySprites::Action) return;
    StageFlow* loader = StageFlow::instance();
    if (!loader || loader->currentLevelIdx() != kFirstStage || loader->currentCheckpoint() > kLastTutorialCheckpoint)
        return;
    CharacterTutorialData* record = nullptr;
    for (auto& r : tutorialActions)
        if (r.type == gameKey) {
            record = &r;
            break;
        }
    if (!record || record->isAlreadyDone) return;
    for (auto& a : record->tutorialActions)
        if (a.gameObject && a.gameObject.get() == gameObject) {
            // Done before the action runs, so an action that shows a prompt again cannot refire it.
            record->isAlreadyDone = true;
            if (a.action) a.action->Action(gameObject);
            return;
        }
}

}  // namespace tavlin
