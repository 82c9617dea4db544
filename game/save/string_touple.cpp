/*
 * Reads and writes the id pair as a JSON object with the keys t1 and t2.
 */
#include "game/save/string_touple.h"

namespace tavlin {

void to_json(engine::ordered_json& j, const StringTouple& s) {
    j = engine::ordered_json::object();
    j["t1"] = s.t1;
    j["t2"] = s.t2;
}

void from_json(const engine::ordered_json& j, StringTouple& s) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object {t1, t2}");
    for (auto [key, target] : {std::pair{"t1", &s.t1}, std::pair{"t2", &s.t2}}) {
        auto it = j.find(key);
        // A null counts as absent and keeps the current text; other non-text values throw,
        // possibly after t1 was already replaced.
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) throw engine::JsonTypeError(std::string("expected a text in ") + key);
        *target = it->get<std::string>();
    }
}

}  // namespace tavlin
