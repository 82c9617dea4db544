/*
 * Turns game moments into Fire calls on sound triggers. Readiness and the arrival of the stage
 * loader are polled by routines, while checkpoint restores, arrests, stage unloads and bus events
 * come through subscriptions whose tokens are kept for removal. The event callbacks capture a Ref
 * and test it before use, so an event that arrives after its trigger is gone does nothing.
 */
#include "game/audio/sound_triggers.h"

#include "engine/core/log.h"
#include "game/core/player_arrest.h"
#include "game/core/readiness_gate.h"
#include "game/save/checkpoint_data.h"
#include "game/scripting/trigger_subscription.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

void AkGameIsReady::Start() { StartRoutine(WaitForReady()); }

// Runs from Start and fires once; a gate that is already open skips the loop, so no extra frame is
// waited.
engine::Routine AkGameIsReady::WaitForReady() {
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    Fire();
}

void AkOnCheckpointLoad::Awake() {
    engine::Ref<AkOnCheckpointLoad> self = this;
    token_ = CheckpointData::OnCheckpointRestoring.Subscribe([self](int idx) {
        if (AkOnCheckpointLoad* t = self.get()) t->OnCheckpointLoaded(idx);
    });
}

void AkOnCheckpointLoad::OnDestroy() {
    if (token_ >= 0) CheckpointData::OnCheckpointRestoring.Unsubscribe(token_);
    // -1 marks "not subscribed", so a repeated call cannot unsubscribe the same token twice.
    token_ = -1;
}

void AkOnCheckpointLoad::OnCheckpointLoaded(int idx) {
    // -1 is "no checkpoint": never fires, whatever number is restored.
    if (checkpointNumber < 0 || idx != checkpointNumber) return;
    engine::Log::Info("Checkpoint restored AKEvent test: " + std::to_string(idx));
    StartRoutine(FireWhileRestoring());
}

// The restore raises its event with the gate already closed, so this fires within the call.
engine::Routine AkOnCheckpointLoad::FireWhileRestoring() {
    while (!ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    Fire();
}

void AkPlayerArrested::Awake() {
    engine::Ref<AkPlayerArrested> self = this;
    token_ = PlayerArrest::OnPlayerArrested.Subscribe([self](CharacterControler* c) {
        if (AkPlayerArrested* t = self.get()) t->OnPlayerArrested(c);
    });
}

void AkPlayerArrested::OnDestroy() {
    if (token_ >= 0) PlayerArrest::OnPlayerArrested.Unsubscribe(token_);
    token_ = -1;
}

void AkPlayerArrested::OnPlayerArrested(CharacterControler*) { Fire(); }

void AkStageIsUnloading::Start() { StartRoutine(WaitForLoader()); }

// The trigger may start before a loader exists, so it looks again each frame and subscribes only
// once there is one.
engine::Routine AkStageIsUnloading::WaitForLoader() {
    while (!StageLoader::instance()) co_await engine::WaitForNextFrame{};
    engine::Ref<AkStageIsUnloading> self = this;
    loader_ = StageLoader::instance();
    token_ = loader_->stageIsUnloading.Subscribe([self](int stage) {
        if (AkStageIsUnloading* t = self.get()) t->HandleStageUnload(stage);
    });
}

void AkStageIsUnloading::OnDestroy() {
    // The event belongs to the loader object, so the token is returned to the loader it came from,
    // not to whatever instance() gives by now. If that loader is gone, or the wait never ended,
    // there is nothing to remove.
    if (StageLoader* loader = loader_.get(); loader && token_ >= 0) loader->stageIsUnloading.Unsubscribe(token_);
    token_ = -1;
}

void AkStageIsUnloading::HandleStageUnload(int) {
    engine::Log::Info("AK Unloading!");
    Fire();
}

void AkGameLogicTrigger::OnEnable() {
    // Zero means "no subscription" here, unlike the -1 of the other triggers; the test prevents a
    // second subscription while one is held.
    if (token_ == 0) token_ = SubscribeToBus(this);
}

void AkGameLogicTrigger::OnDisable() { UnsubscribeFromBus(token_); }

void AkGameLogicTrigger::HandleTriggerEvent(const std::string& name, TriggerEventType eventType, engine::Object*,
                                            engine::GameObject*) {
    // Both must match: an event with the right name but another type is ignored.
    if (name == triggerName && eventType == type) Fire();
}

}  // namespace tavlin
