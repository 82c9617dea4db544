/*
 * Stops the girl and keeps the state she held before, so that it can be given back and survives a
 * save. The held state is written as a class name plus its own save text, nested as a string.
 * Restoring rebuilds it through the registry.
 */
#include "game/character_states/state_light_girl.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

ChildStatePtr State_LightGirl::EnterState(CharacterControler& o) {
    if (o.movement) o.movement->Zero_Speed();
    return nullptr;
}

std::string State_LightGirl::ProcessSave() {
    engine::ordered_json out;
    out["lastStateName"] = StateClassOf(lastState.get());
    auto* saved = dynamic_cast<ISaveState*>(lastState.get());
    out["lastStateJson"] = saved ? saved->ProcessSave() : std::string();
    return engine::DumpJson(out);
}

void State_LightGirl::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of State_LightGirl";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    SaveData data;
    engine::ReadKey(*j, "lastStateName", data.lastStateName, source);
    engine::ReadKey(*j, "lastStateJson", data.lastStateJson, source);
    // Cleared first, so that a refused name cannot leave the former state behind and ends in the
    // fallback below.
    lastState = nullptr;
    if (!data.lastStateName.empty()) {
        if (data.lastStateName == StateClassName<State_LightGirl>()) {
            engine::Log::Error("State_LightGirl cannot hold another State_LightGirl");
        } else if (ChildStateRegistry::Contains(data.lastStateName)) {
            lastState = ChildStatePtr(ChildStateRegistry::Create(data.lastStateName));
            if (auto* saved = dynamic_cast<ISaveState*>(lastState.get())) saved->RestoreFromSave(data.lastStateJson);
        } else {
            engine::Log::Error("State_LightGirl holds an unknown state " + data.lastStateName);
        }
    }
    // Without a usable name the choice rests on whether the girl is controlled at this moment:
    // free movement if she is, waiting if not. Her control flag must therefore be restored before
    // this runs.
    if (lastState) return;
    const CharacterControler* girl = CharacterControler::girl.get();
    if (girl && girl->myState.isControlled)
        lastState = std::make_shared<State_FreeMove>();
    else
        lastState = std::make_shared<State_Wait>();
}

}  // namespace tavlin
