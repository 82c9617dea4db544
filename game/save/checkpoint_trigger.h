#pragma once
// CheckpointTrigger: the zone of a checkpoint. The first child (or the disguise) to walk in
// shows the save icon and asks the stage loader to set `setCheckpoint`; after that it is
// used, and `used` travels in its save text {"used":...}.
#include <string>

#include "engine/object/game_object.h"
#include "game/save/save_record.h"
#include "game/core/save_state.h"

namespace tavlin {

class CheckpointTrigger : public engine::Behaviour, public ISaveState {
public:
    bool used = false;      // this trigger has fired
    int setCheckpoint = 0;  // authored: the checkpoint it sets

    struct SaveData {
        bool used = false;
        template <class V> void SaveFields(V& v) { v("used", used); }
    };

    template <class V> void Fields(V& v) {
        v("used", used);
        v("setCheckpoint", setCheckpoint);
    }

    void SetCheckpoint();
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* col) override;
};

}  // namespace tavlin
