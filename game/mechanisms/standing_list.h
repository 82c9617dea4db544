#pragma once
// The run-time list of objects standing on a prop, filled from trigger contacts: each object at
// most once, and only with one of the prop's tags.
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"

namespace tavlin {

using StandingList = std::vector<engine::Ref<engine::GameObject>>;

inline bool StandingHasTag(const engine::GameObject* o, std::initializer_list<std::string_view> tags) {
    return std::any_of(tags.begin(), tags.end(), [o](std::string_view t) { return o->CompareTag(t); });
}

inline bool StandingContains(const StandingList& list, const engine::GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
}

// Lists the collider's object when absent; true when it was added.
inline bool StandingAdd(StandingList& list, engine::Collider2D* other) {
    if (!other || StandingContains(list, other->gameObject())) return false;
    list.emplace_back(other->gameObject());
    return true;
}

// Unlists the collider's object; true when it was listed.
inline bool StandingRemove(StandingList& list, engine::Collider2D* other) {
    if (!other) return false;
    auto it = std::find_if(list.begin(), list.end(), [o = other->gameObject()](const auto& r) { return r.get() == o; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace tavlin
