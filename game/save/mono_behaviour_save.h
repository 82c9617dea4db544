#pragma once
// MonoBehaviourSave: any script component's enabled flag and, when it has the save
// interface, its own save text. Keys: behaviourId, enabled, saveJson.
#include <string>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace engine {
class Behaviour;
}

namespace tavlin {

struct MonoBehaviourSave : ISaveRestorable {
    StringTouple behaviourId;
    bool enabled = false;
    std::string saveJson;  // "" for a component without the save interface

    MonoBehaviourSave() = default;
    MonoBehaviourSave(engine::Behaviour& b, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("behaviourId", behaviourId);
        v("enabled", enabled);
        v("saveJson", saveJson);
    }
    void Restore() override;
    const char* className() const override { return "MonoBehaviourSave"; }
};

}  // namespace tavlin
