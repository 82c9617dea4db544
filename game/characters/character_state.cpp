/*
 * Turns the state into JSON and back by passing a writer or a reader through the same Fields list.
 */
#include "game/characters/character_state.h"

namespace tavlin {

namespace {

// One visitor both ways keeps the save text in the same order as the authored fields.
struct JsonWriter {
    engine::ordered_json& out;
    template <class T> void operator()(const char* name, const T& value) {
        // Enums are stored as numbers, so renumbering enumerators changes what existing saves
        // mean.
        if constexpr (std::is_enum_v<T>) out[name] = static_cast<std::underlying_type_t<T>>(value);
        else out[name] = value;
    }
};

struct JsonReader {
    const engine::ordered_json& in;
    std::string_view context;
    template <class T> void operator()(const char* name, T& value) { engine::ReadKey(in, name, value, context); }
};

}  // namespace

engine::ordered_json CharacterState::ToJson() const {
    engine::ordered_json j = engine::ordered_json::object();
    JsonWriter w{j};
    // Fields is not const because the reader assigns through it; the writer takes const references
    // and changes nothing.
    const_cast<CharacterState*>(this)->Fields(w);
    return j;
}

bool CharacterState::ReadJson(const engine::ordered_json& j, std::string_view context) {
    // Anything but an object is refused before a field is touched.
    if (!engine::ExpectObject(j, context)) return false;
    JsonReader r{j, context};
    Fields(r);
    return true;
}

}  // namespace tavlin
