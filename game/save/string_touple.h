#pragma once
// StringTouple: how a save record names a scene object's component, {t1 object id, t2
// component id}, both GUID texts from the scene file. The shared `Empty` (two all-zero GUIDs)
// is what every lookup answers for "no object". In a file: {"t1":"...","t2":"..."}.
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/json.h"

namespace tavlin {

// The GUID that stands for "no object" everywhere.
inline constexpr std::string_view kEmptyGuid = "00000000-0000-0000-0000-000000000000";

struct StringTouple {
    std::string t1;  // object id
    std::string t2;  // component id within that object

    static const StringTouple Empty;

    StringTouple() = default;  // both texts absent, as a record missing from a file reads
    StringTouple(std::string objectId, std::string componentId)
        : t1(std::move(objectId)), t2(std::move(componentId)) {}

    // Either text empty or the all-zero GUID: names nothing.
    bool IsNull() const { return IsNullId(t1) || IsNullId(t2); }
    static bool IsNullId(std::string_view id) { return id.empty() || id == kEmptyGuid; }

    bool operator==(const StringTouple&) const = default;
};

inline const StringTouple StringTouple::Empty{std::string(kEmptyGuid), std::string(kEmptyGuid)};

// Keys in declaration order. Reading keeps absent texts and throws engine::JsonTypeError for
// anything but an object of texts, so a damaged record is reported by the caller's ReadKey.
void to_json(engine::ordered_json& j, const StringTouple& s);
void from_json(const engine::ordered_json& j, StringTouple& s);

}  // namespace tavlin
