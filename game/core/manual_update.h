#pragma once
// A client of the update manager: stepped once per frame from one place instead of through a
// per-frame call of its own (gameplay actions counting their delays, skeletal animations).

namespace tavlin {

class IManualUpdate {
public:
    virtual ~IManualUpdate() = default;
    // Called once per frame with the frame's time step in seconds (0 while paused).
    virtual void ExecuteStep(float time) = 0;
    // Called when the manager has no free slot for this client; a gameplay action logs its
    // object's name here so the overflow can be traced to the scene.
    virtual void OnUpdateSlotRefused() {}
};

}  // namespace tavlin
