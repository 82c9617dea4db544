/*
 * Captures a drone's current state as a name and save text, and forces that state back on restore.
 * Both directions go through the drone's state machine, calling Setup when it has not been made
 * yet. The drone itself is stored as an id pair, so the restore starts by resolving it and does
 * nothing when that fails.
 */
#include "game/save/drone_save.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/core/state_registry.h"
#include "game/enemies/drone_controller.h"
#include "game/save/record_ids.h"

namespace tavlin {

DroneSave::DroneSave(DroneController* controler, const std::string& gosId, const std::string& id)
    : drone(gosId, id) {
    if (!controler) return;
    droneName = controler->gameObject()->name();
    if (StringTouple::IsNullId(gosId) || StringTouple::IsNullId(id)) return;
    idParentTransform = IdOf(controler->transform()->parent());
    if (!controler->stateMachine || !controler->helm) controler->Setup();
    if (!controler->stateMachine) return;
    const auto& current = controler->stateMachine->currentMachineState();
    if (!current) return;
    SerializedState s = SerializeState<DroneController>(current.get());
    stateName = s.name;
    if (dynamic_cast<ISaveState*>(current.get())) stateJSon = s.json;
    else engine::Log::Error(stateName + " does not implement ISaveState. FIX!!");
}

void DroneSave::Restore() {
    auto* controler = Resolve<DroneController>(drone);
    if (!controler) return;
    if (controler->synch) controler->synch->ResetWait(controler);
    if (stateName.empty()) {
        if (controler->stateMachine) controler->stateMachine->Clear();
        return;
    }
    // The state is rebuilt and checked before the machine is touched, so one without the save
    // interface throws while the machine still holds its old state.
    StatePtr<DroneController> state = RequireSavedState<DroneController>(stateName, stateJSon);
    if (!dynamic_cast<ISaveState*>(state.get()))
        throw std::runtime_error(stateName + " cannot take its saved text");
    if (!controler->stateMachine) controler->Setup();
    controler->stateMachine->ForceState(state);
}

}  // namespace tavlin
