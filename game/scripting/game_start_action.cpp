#include "game/scripting/game_start_action.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/core/readiness_gate.h"
#include "game/core/stage_flow.h"
#include "game/characters/character_controler.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void GameStartAction::Awake() {
    // The loader raises the event once per load and then drops its subscribers.
    if (engine::Application::isEditor()) return;
    if (StageFlow* loader = StageFlow::instance()) {
        engine::Ref<GameStartAction> self = this;
        loader->loadEnd().Subscribe([self] {
            if (self) self->start = true;
        });
    }
}

void GameStartAction::Start() { StartRoutine(engine::Application::isEditor() ? StartInEditor() : WaitForLoadEnd()); }

namespace {
engine::GameObject* ControlledChild() {
    CharacterControler* controlled = CharacterControler::currentlyControlling();
    return controlled ? controlled->gameObject() : nullptr;
}
}  // namespace

engine::Routine GameStartAction::WaitForLoadEnd() {
    engine::Log::Error("Readdy to wait for load end");
    while (!start) co_await engine::WaitForNextFrame{};
    engine::Log::Error("after load end");
    // Both chains run with the controlled child as caller (none when there is no child).
    engine::GameObject* caller = ControlledChild();
    if (!StageFlow::loadedFromCheckpoint() && startAction) startAction->Action(caller);
    if (onStageLoaded) onStageLoaded->Action(caller);
}

engine::Routine GameStartAction::StartInEditor() {
    // Opened directly there is no load-end event: wait for the gate and the children instead.
    while (ReadinessGate::isNotStartReady() || ReadinessGate::notInitReady() || !CharacterControler::CharactersReady())
        co_await engine::WaitForNextFrame{};
    engine::GameObject* caller = ControlledChild();
    if (onStageLoaded) onStageLoaded->Action(caller);
    if (!StageFlow::loadedFromCheckpoint() && startAction) startAction->Action(caller);
}

}  // namespace tavlin
