/*
 * Turns a pair of gameplay action and calling object into two table ids and back, and reads and
 * writes those ids as JSON.
 */
#include "game/save/guid_touple.h"

#include "game/save/reference_table.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

GuidTouple GuidTouple::ProcessRefTouple(const ActionAndCaller* objs) {
    GuidTouple g{StringTouple::Empty, StringTouple::Empty};
    if (!objs || !objs->t1) return g;
    ReferenceTable* table = ReferenceTable::instance();
    if (!table) return g;
    g.t1 = table->GetIdByReference(objs->t1.get());
    // The object is stored through its transform, because the id lookup works on components;
    // without a caller t2 stays Empty and the action is still saved.
    if (engine::GameObject* caller = objs->t2.get()) g.t2 = table->GetIdByReference(caller->transform());
    return g;
}

std::optional<ActionAndCaller> GuidTouple::RecoverTouple(const GuidTouple* objs) {
    if (!objs) return std::nullopt;
    ActionAndCaller pair;
    if (ReferenceTable* table = ReferenceTable::instance()) {
        pair.t1 = table->GetReferenceById<GameplayAction>(objs->t1);
        // The id names a transform, so the object is reached through it; if it does not resolve,
        // t2 stays none and t1 is kept.
        if (auto* transform = table->GetReferenceById<engine::Transform>(objs->t2)) pair.t2 = transform->gameObject();
    }
    return pair;
}

void to_json(engine::ordered_json& j, const GuidTouple& g) {
    j = engine::ordered_json::object();
    j["t1"] = g.t1;
    j["t2"] = g.t2;
}

void from_json(const engine::ordered_json& j, GuidTouple& g) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object {t1, t2}");
    // A missing or null key leaves that half as it was, while a value that is not an object has
    // already thrown.
    if (auto it = j.find("t1"); it != j.end() && !it->is_null()) from_json(*it, g.t1);
    if (auto it = j.find("t2"); it != j.end() && !it->is_null()) from_json(*it, g.t2);
}

}  // namespace tavlin
