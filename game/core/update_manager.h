#pragma once
// UpdateManager: steps many small clients once per frame from one component, in slot order,
// through IManualUpdate::ExecuteStep. It runs whatever the readiness gate says (a paused game
// passes a time step of 0); clients that must stand still test the gate themselves. One
// manager serves the whole run, made on first use on its own persistent object.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/manual_update.h"
#include "game/core/update_slot_table.h"

namespace tavlin {

class UpdateManager : public engine::Behaviour {
public:
    static constexpr int kCapacity = 1100;

    // The manager in use; made (with Create) when there is none.
    static UpdateManager* instance();
    // The manager in use or none, never making one: for clients that leave while objects are
    // being torn down.
    static UpdateManager* existing() { return instance_.get(); }
    // A new object "UpdateManager" that survives scene changes while playing, with a manager.
    static UpdateManager* Create();

    // Only the first call sets up the table; it never grows.
    void Initialize(int capacity, bool autoresize) { slots_.Initialize(capacity, autoresize); }
    // The slot number (the client's managerId), or -1 when every slot is taken: then the
    // error "Attempt to push too many objects to update manager" is logged.
    int Register(IManualUpdate* reg, bool active) { return slots_.Register(reg, active); }
    void Remove(int id) { slots_.Remove(id); }
    void SetActiveAndEnabled(int id, bool value) { slots_.SetActiveAndEnabled(id, value); }

    int capacity() const { return slots_.capacity(); }
    bool initialized() const { return slots_.initialized(); }
    int max() const { return slots_.max(); }
    const UpdateSlotTable& slots() const { return slots_; }

    // One pass over slots 0..max with this frame's time step.
    void Step();

    void Awake() override;
    void Update() override { Step(); }
    void OnDestroy() override;

private:
    UpdateSlotTable slots_;
    static inline engine::Ref<UpdateManager> instance_;
};

}  // namespace tavlin
