#pragma once
// GuidTouple: the saved form of a Touple of a gameplay action and the scene object that fires
// it, as two references {t1 the action, t2 the object's transform}. The play-animation states
// of the children, the enemies and the disguise keep one in their records.
#include <optional>

#include "engine/io/json.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/save/string_touple.h"
#include "game/save/touple.h"

namespace tavlin {

class GameplayAction;

using ActionAndCaller = Touple<engine::Ref<GameplayAction>, engine::Ref<engine::GameObject>>;

struct GuidTouple {
    StringTouple t1;  // the gameplay action
    StringTouple t2;  // the transform of the calling object

    // Both halves Empty for an absent pair or one without an action; t2 Empty without an object.
    static GuidTouple ProcessRefTouple(const ActionAndCaller* objs);
    // None for an absent record; otherwise the action and the object found under the two ids
    // (each none when it no longer resolves).
    static std::optional<ActionAndCaller> RecoverTouple(const GuidTouple* objs);
};

void to_json(engine::ordered_json& j, const GuidTouple& g);
void from_json(const engine::ordered_json& j, GuidTouple& g);

}  // namespace tavlin
