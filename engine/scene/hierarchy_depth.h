#pragma once
// How deep the objects of a scene or prefab file sit below their roots, read from their
// "parent" ids before anything is built. A file deeper than the cap is refused as a whole, as
// text nested deeper than the JSON limit is: nothing the game authors comes near it, and walks
// of such a hierarchy would be slow, or some of them overflow the call stack.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxHierarchyDepth = 256;

// True when no object lies more than kMaxHierarchyDepth levels below its root; otherwise logs an
// error naming the source and the first such object. One pass: each object is settled once.
// Parents that are missing, the object itself or in a loop end a chain there, as the build
// keeps such an object at the root.
bool CheckHierarchyDepth(const nlohmann::ordered_json& objects, std::string_view source);

}  // namespace engine
