#include "game/scripting/game_start_action.h"

#include "engine/core/log.h"
#include "game/characters/character_controler.h"
#include "game/scripting/gameplay_action.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

void GameStartAction::Awake() {
    // The loader raises the event once per load and then drops its subscribers.
    if (StageLoader* loader = StageLoader::instance()) {
        engine::Ref<GameStartAction> self = this;
        loader->OnLoadEnd.Subscribe([self] {
            if (self) self->start = true;
        });
    }
}

void GameStartAction::Start() { StartRoutine(WaitForLoadEnd()); }

engine::Routine GameStartAction::WaitForLoadEnd() {
    engine::Log::Error("Readdy to wait for load end");
    while (!start) co_await engine::WaitForNextFrame{};
    engine::Log::Error("after load end");
    // Both chains run with the controlled child as caller (none when there is no child).
    CharacterControler* controlled = CharacterControler::currentlyControlling();
    engine::GameObject* caller = controlled ? controlled->gameObject() : nullptr;
    if (!StageLoader::loadedFromCheckpoint() && startAction) startAction->Action(caller);
    if (onStageLoaded) onStageLoaded->Action(caller);
}

}  // namespace tavlin
