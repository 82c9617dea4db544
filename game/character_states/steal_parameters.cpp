/*
 * Decides whether a child may act on a spot and saves the spot's state. The action is open to the
 * boy while he sneaks, until actionPerformed is set; that flag and the object's active state go
 * into the record and come back from it.
 */
#include "game/character_states/prompt_objects.h"

#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_controller.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct StealParametersSaveData {
    bool enabled = false;  // whether the spot's object is active
    bool actionPerformed = false;
    // Saving and reading both go through this list, so they share the same keys.
    template <class V> void SaveFields(V& v) {
        v("enabled", enabled);
        v("actionPerformed", actionPerformed);
    }
};

}  // namespace

bool StealParameters::CanPerformAction(const CharacterControler* owner) const {
    return owner && owner->isBoy() && owner->movement && owner->movement->sneaking && !actionPerformed;
}

std::string StealParameters::ProcessSave() {
    StealParametersSaveData r;
    r.enabled = gameObject()->activeSelf();
    r.actionPerformed = actionPerformed;
    return RecordText(r);
}

void StealParameters::RestoreFromSave(const std::string& savedData) {
    StealParametersSaveData r;
    // A text that cannot be read leaves the object and the flag as they are.
    if (!ReadRecordText(savedData, r, "save of StealParameters")) return;
    gameObject()->SetActive(r.enabled);
    actionPerformed = r.actionPerformed;
}

}  // namespace tavlin
