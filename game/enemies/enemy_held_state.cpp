/*
 * Packs a state held by another state into a class name with save text and builds it again; both
 * directions share one depth counter, because a held state's own restore can call back in here.
 */
#include "game/enemies/enemy_held_state.h"

#include "engine/core/log.h"
#include "game/core/state_registry.h"
#include "game/enemies/enemy_states.h"

namespace tavlin {

namespace {

// How many held states the save or restore under way is inside.
int heldStateDepth = 0;

// Counts one level for its scope, so each return path gives it back; a copy would count down twice
// for one count up.
struct HeldStateLevel {
    HeldStateLevel() { ++heldStateDepth; }
    ~HeldStateLevel() { --heldStateDepth; }
    HeldStateLevel(const HeldStateLevel&) = delete;
    HeldStateLevel& operator=(const HeldStateLevel&) = delete;
};

}  // namespace

HeldStateText SaveHeldState(const StatePtr<EnemyController>& state) {
    if (!state) return {};
    if (heldStateDepth >= kMaxHeldStateDepth) {
        engine::Log::Error("Held enemy states nested deeper than " + std::to_string(kMaxHeldStateDepth) +
                           " levels; the innermost is not saved");
        return {};
    }
    HeldStateLevel level;
    SerializedState s = SerializeState<EnemyController>(state.get());
    return {s.name, s.json};
}

StatePtr<EnemyController> RestoreHeldState(const std::string& name, const std::string& save) {
    if (name.empty()) return nullptr;
    // The first level finds the counter at 0 and the eighth at 7; a ninth finds 8 and gets none,
    // so its holder is restored without it.
    if (heldStateDepth >= kMaxHeldStateDepth) {
        engine::Log::Error("Held enemy state " + name + " is nested deeper than " +
                           std::to_string(kMaxHeldStateDepth) + " levels; it is dropped");
        return nullptr;
    }
    std::unique_ptr<State<EnemyController>> made = StateRegistry<EnemyController>::Create(name);
    if (!made) return nullptr;
    // Checked before RestoreFromSave, so a refused state does not read its text.
    if (dynamic_cast<AI_PermaState*>(made.get())) {
        engine::Log::Error("A persistent state cannot be held: " + name + " is dropped");
        return nullptr;
    }
    HeldStateLevel level;
    if (auto* saving = dynamic_cast<ISaveState*>(made.get())) saving->RestoreFromSave(save);
    return StatePtr<EnemyController>(std::move(made));
}

}  // namespace tavlin
