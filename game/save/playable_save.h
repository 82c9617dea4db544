#pragma once
// PlayableSave: a timeline director's time and play state.
// Keys: directorId, savedTime, asset ({"instanceID":n}, never read back), state, maxTime.
#include <string>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace engine {
class PlayableDirector;
}

namespace tavlin {

// An asset named in a record for reference only: written, never read back.
struct AssetReference {
    int instanceID = 0;
};
void to_json(engine::ordered_json& j, const AssetReference& a);
void from_json(const engine::ordered_json& j, AssetReference& a);

struct PlayableSave : ISaveRestorable {
    StringTouple directorId;
    double savedTime = 0;
    AssetReference asset;
    int state = 0;  // 0 paused, 1 playing
    double maxTime = 0;

    PlayableSave() = default;
    PlayableSave(const engine::PlayableDirector& director, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("directorId", directorId);
        v("savedTime", savedTime);
        v("asset", asset);
        v("state", state);
        v("maxTime", maxTime);
    }
    void Restore() override;
    const char* className() const override { return "PlayableSave"; }
};

}  // namespace tavlin
