/*
 * Turns a keyboard table into JSON text and such text back into a plain list of pairs. Reading
 * first checks the outer shape, where a fault ends the read through `error`, and then takes the
 * pairs one by one, where a fault costs only that pair and adds a line to `skipped`. No live table
 * is touched; applying the pairs is left to the caller.
 */
#include "game/input/input_data_serialization.h"

#include "engine/io/json.h"

namespace tavlin {
namespace {

using engine::ordered_json;

// A pair's number: absent is 0 (the pair is then dropped); anything but a whole number fails.
bool ReadNumber(const ordered_json& pair, const char* key, int& out, std::string& error, size_t index) {
    // Zeroed first, so an absent number reaches the caller as 0, which it treats as unbound.
    out = 0;
    auto it = pair.find(key);
    if (it == pair.end()) return true;
    try {
        engine::ReadJsonValue(*it, out);
        return true;
    } catch (const std::exception&) {
        error = "keyboardBindings[" + std::to_string(index) + "]." + key + " is not a whole number: " + it->dump();
        return false;
    }
}

}  // namespace

std::string InputDataSerialization::Write(const KeyboardBindings& table) {
    ordered_json record = ordered_json::object();
    record["joystickBindings"] = ordered_json::array();
    ordered_json& pairs = record["keyboardBindings"] = ordered_json::array();
    for (const KeyBindingTouple& e : table.entries()) pairs.push_back({{"t1", ToInt(e.t1)}, {"t2", e.t2}});
    return engine::DumpJson(record);
}

std::optional<InputDataSerialization> InputDataSerialization::Read(std::string_view text, std::string& error,
                                                                   std::vector<std::string>& skipped) {
    auto json = engine::ParseJson(text, "InputData");
    if (!json) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json->is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    InputDataSerialization record;
    auto list = json->find("keyboardBindings");
    // A missing or null list is still a valid record, only without pairs; the caller then has
    // nothing to apply.
    if (list == json->end() || list->is_null()) return record;
    if (!list->is_array()) {
        error = "keyboardBindings is not a list";
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const ordered_json& pair = (*list)[i];
        if (!pair.is_object()) {
            skipped.push_back("keyboardBindings[" + std::to_string(i) + "] is not a pair: " + pair.dump());
            continue;
        }
        int key = 0, code = 0;
        std::string why;
        // The test stops at the first bad number, so a pair adds at most one line to `skipped`.
        if (!ReadNumber(pair, "t1", key, why, i) || !ReadNumber(pair, "t2", code, why, i)) {
            skipped.push_back(why);
            continue;
        }
        // Dropped without a line in `skipped`, unlike a malformed pair.
        if (key == 0 || code == 0) continue;
        record.keyboardBindings.push_back({static_cast<GameKeyTypes>(key), code});
    }
    return record;
}

}  // namespace tavlin
