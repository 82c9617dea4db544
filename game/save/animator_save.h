#pragma once
// AnimatorSave: the prop animator's state on layer 0.
// Keys: animatorId, animationTime, isPlaying, enabled, stateName, stateHash.
#include <cstdint>
#include <string>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace engine {
class Animator;
}

namespace tavlin {

struct AnimatorSave : ISaveRestorable {
    StringTouple animatorId;
    float animationTime = 0;  // normalised time of the current state
    bool isPlaying = false;   // never set
    bool enabled = false;
    std::string stateName;    // never set
    std::int32_t stateHash = 0;

    AnimatorSave() = default;
    AnimatorSave(const engine::Animator& a, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("animatorId", animatorId);
        v("animationTime", animationTime);
        v("isPlaying", isPlaying);
        v("enabled", enabled);
        v("stateName", stateName);
        v("stateHash", stateHash);
    }
    void Restore() override;
    const char* className() const override { return "AnimatorSave"; }
};

}  // namespace tavlin
