/*
 * Parses the JSON table of named buttons and axes and answers lookups by name. ParseInputAxes
 * reads both lists through ReadList, whose entry readers throw InputDataError at the first bad
 * value; it catches that error in one place, logs it with the source name and returns nothing, so
 * a caller gets a whole table or none. The lists are sorted by name after reading, and the lookups
 * depend on that order for their binary search.
 */
#include "engine/input/input_axes.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input_frame.h"
#include "engine/input/key_json.h"

namespace engine {
namespace {

template <class Binding>
const Binding* FindByName(const std::vector<Binding>& list, std::string_view name) {
    // Needs the list sorted by name. The search stops at the first name not below the one asked
    // for, so looking for "Go" among "Fire" and "Jump" lands on "Jump", and the equality test then
    // turns that into null.
    auto it = std::lower_bound(list.begin(), list.end(), name,
                               [](const Binding& b, std::string_view n) { return b.name < n; });
    return it != list.end() && it->name == name ? &*it : nullptr;
}

std::string ReadName(const ordered_json& entry) {
    auto it = entry.find("name");
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw InputDataError("every entry needs a non-empty \"name\"");
    return it->get<std::string>();
}

std::vector<int> ReadKeys(const ordered_json& entry, const char* key) {
    std::vector<int> keys;
    auto it = entry.find(key);
    // A missing field means no keys, but one that is present must be an array.
    if (it == entry.end()) return keys;
    if (!it->is_array()) throw InputDataError(std::string("\"") + key + "\" must be an array of keys");
    for (const auto& k : *it) keys.push_back(ReadKeyCode(k));
    return keys;
}

// Rejecting unknown fields turns a misspelt one into an error, where it would otherwise quietly
// leave the default in force.
void CheckKnownFields(const ordered_json& entry, std::initializer_list<std::string_view> known) {
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            throw InputDataError("unknown field \"" + it.key() + "\"");
}

ButtonBinding ReadButton(const ordered_json& entry) {
    if (!entry.is_object()) throw InputDataError("a button must be an object");
    CheckKnownFields(entry, {"name", "keys"});
    ButtonBinding b;
    b.name = ReadName(entry);
    b.keys = ReadKeys(entry, "keys");
    return b;
}

MouseAxis ReadMouseAxis(const ordered_json& v) {
    if (v == "x") return MouseAxis::X;
    if (v == "y") return MouseAxis::Y;
    if (v == "wheel") return MouseAxis::Wheel;
    throw InputDataError("\"mouse\" must be \"x\", \"y\" or \"wheel\", not " + ShownValue(v));
}

// When the field is missing, fallback is returned unchecked; ReadAxis passes the binding's own
// default.
float ReadNonNegative(const ordered_json& entry, const char* key, float fallback) {
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    float value = ReadFiniteFloat(*it, key);
    if (value < 0) throw InputDataError(std::string("\"") + key + "\" must not be negative");
    return value;
}

bool ReadBool(const ordered_json& entry, const char* key, bool fallback) {
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    if (!it->is_boolean()) throw InputDataError(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

AxisBinding ReadAxis(const ordered_json& entry) {
    if (!entry.is_object()) throw InputDataError("an axis must be an object");
    CheckKnownFields(entry, {"name", "negative", "positive", "pad", "padAxis", "mouse", "deadZone",
                             "sensitivity", "gravity", "snap", "scale", "invert"});
    AxisBinding a;
    a.name = ReadName(entry);
    a.negativeKeys = ReadKeys(entry, "negative");
    a.positiveKeys = ReadKeys(entry, "positive");
    // 0 lets any pad drive the axis; 1 and up name one slot counted from 1, as PadValue reads it.
    if (auto it = entry.find("pad"); it != entry.end()) a.pad = ReadIntInRange(*it, 0, kMaxPads, "\"pad\"");
    if (auto it = entry.find("padAxis"); it != entry.end())
        a.padAxis = ReadIntInRange(*it, 0, kPadAxisCount - 1, "\"padAxis\"");
    if (auto it = entry.find("mouse"); it != entry.end()) a.mouse = ReadMouseAxis(*it);
    a.deadZone = ReadNonNegative(entry, "deadZone", a.deadZone);
    // Pad values are limited to -1..1, so a dead zone of 1 would pass only full deflection, and a
    // larger one nothing.
    if (a.deadZone >= 1) throw InputDataError("\"deadZone\" must be below 1");
    a.sensitivity = ReadNonNegative(entry, "sensitivity", a.sensitivity);
    a.gravity = ReadNonNegative(entry, "gravity", a.gravity);
    a.snap = ReadBool(entry, "snap", a.snap);
    a.scale = ReadNonNegative(entry, "scale", a.scale);
    a.invert = ReadBool(entry, "invert", a.invert);
    return a;
}

// Sorting puts equal names side by side, which adjacent_find needs, and sets the order FindByName
// searches in. Case counts, so "Jump" and "jump" are two separate names.
template <class Binding>
void SortAndCheckNames(std::vector<Binding>& list, const char* kind) {
    std::sort(list.begin(), list.end(), [](const Binding& a, const Binding& b) { return a.name < b.name; });
    auto dup = std::adjacent_find(list.begin(), list.end(),
                                  [](const Binding& a, const Binding& b) { return a.name == b.name; });
    if (dup != list.end()) throw InputDataError(std::string(kind) + " \"" + dup->name + "\" is defined twice");
}

template <class Binding, class Reader>
std::vector<Binding> ReadList(const ordered_json& doc, const char* key, Reader read) {
    std::vector<Binding> list;
    auto it = doc.find(key);
    if (it == doc.end()) return list;
    if (!it->is_array()) throw InputDataError(std::string("\"") + key + "\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
        try {
            list.push_back(read((*it)[i]));
        } catch (const InputDataError& e) {
            // Adds the entry's place, counted from 0, to the message: an error in the third axis
            // starts with "axes[2]: ".
            throw InputDataError(std::string(key) + "[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return list;
}

}  // namespace

const ButtonBinding* InputAxisTable::FindButton(std::string_view name) const { return FindByName(buttons, name); }

const AxisBinding* InputAxisTable::FindAxis(std::string_view name) const { return FindByName(axes, name); }

int InputAxisTable::AxisIndex(std::string_view name) const {
    const AxisBinding* a = FindAxis(name);
    // The pointer lies inside axes, so subtracting the start of the array gives the index, which
    // Input also uses for its smoothed values.
    return a ? static_cast<int>(a - axes.data()) : -1;
}

std::optional<InputAxisTable> ParseInputAxes(std::string_view text, std::string_view source) {
    auto doc = ParseJson(text, source);
    if (!doc) {
        // Text that is empty or only whitespace gets a message of its own.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            Log::Error(std::string(source) + ": empty input table");
        return std::nullopt;
    }
    if (!ExpectObject(*doc, source)) return std::nullopt;
    try {
        CheckKnownFields(*doc, {"buttons", "axes"});
        InputAxisTable table;
        table.buttons = ReadList<ButtonBinding>(*doc, "buttons", ReadButton);
        table.axes = ReadList<AxisBinding>(*doc, "axes", ReadAxis);
        // Comes after both lists are read in full, so an error inside an entry is reported before
        // a duplicate name.
        SortAndCheckNames(table.buttons, "button");
        SortAndCheckNames(table.axes, "axis");
        return table;
    } catch (const InputDataError& e) {
        Log::Error(std::string(source) + ": " + e.what());
    }
    return std::nullopt;
}

}  // namespace engine
