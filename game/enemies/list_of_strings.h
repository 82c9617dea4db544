#pragma once
// ListOfStrings: one entry of an enemy's idle list: the tags that pick its animation and the
// action fired when that animation starts. In a save the action is kept as its reference id.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/save/string_touple.h"

namespace tavlin {

class GameplayAction;

struct ListOfStrings {
    engine::Ref<GameplayAction> actionOnAnimationStart;  // fired when this entry's animation starts
    StringTouple id = StringTouple::Empty;               // the action's reference id, for saves
    std::vector<std::string> tags;                       // pick the animation (all must match)

    template <class V> void Fields(V& v) {
        v("actionOnAnimationStart", actionOnAnimationStart);
        v("tags", tags);
    }
    // Saved form: only the id and the tags are read back.
    template <class V> void SaveFields(V& v) {
        v("id", id);
        v("tags", tags);
    }

    // Writes the action's id into `id`; Restore looks the action up again from it.
    void Save();
    void Restore();
};

}  // namespace tavlin
