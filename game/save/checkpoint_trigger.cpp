/*
 * Sets a stage checkpoint the first time a collider with an accepted tag enters, and keeps that
 * one-time state in the save as a small text record.
 */
#include "game/save/checkpoint_trigger.h"

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "game/core/readiness_gate.h"
#include "game/core/stage_flow.h"
#include "game/hud/extra_prompt_canvas.h"

namespace tavlin {

void CheckpointTrigger::Start() {
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetIsTrigger(true);
}

void CheckpointTrigger::OnTriggerEnter2D(engine::Collider2D* col) {
    if (!col || used) return;
    if (!col->CompareTag("Player") && !col->CompareTag("Disguise")) return;
    SetCheckpoint();
    used = true;
}

// Does not test or set used, so a direct call works repeatedly. Without a stage loader the prompt
// still shows, but no checkpoint is set.
void CheckpointTrigger::SetCheckpoint() {
    StageFlow* loader = ReadinessGate::stageLoader();
    engine::Log::Info("In checkpoint! " + std::to_string(loader ? loader->currentCheckpoint() : 0));
    if (ExtraPromptCanvas* overlay = ExtraPromptCanvas::instance()) overlay->ShowSave();
    if (loader) loader->SetCheckPoint(setCheckpoint, true);
    engine::Log::Info("Set the checkpoint: " + std::to_string(setCheckpoint));
}

std::string CheckpointTrigger::ProcessSave() { return RecordText(SaveData{used}); }

void CheckpointTrigger::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    // Read into a separate record, so used keeps its present value when the text cannot be read.
    SaveData data;  // a record without "used" reads as not used
    if (ReadRecordText(savedData, data, "save of CheckpointTrigger on '" + name() + "'")) used = data.used;
}

}  // namespace tavlin
