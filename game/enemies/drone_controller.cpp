#include "game/enemies/drone_controller.h"

namespace tavlin {

void Drone_SynchAtPoints::ResetWait(const DroneController* drone) {
    for (Entry& e : drones)
        if (e.drone.get() == drone) e.waiting = false;
}

void DroneController::Setup() {
    stateMachine = std::make_unique<StateMachine<DroneController>>(*this, nullptr);
    helm = GetComponent<DroneHelm>();
    radar = GetComponent<DroneRadar>();
    if (radar) radar->automaticUpdate = false;
}

}  // namespace tavlin
