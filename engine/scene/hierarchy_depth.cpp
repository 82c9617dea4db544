/*
 * Measures how deep each object lies with loops instead of recursion, so a long chain of parents
 * cannot exhaust the call stack. Ids are first mapped to positions in the array, then each object
 * gets its parent's position, and last the chains are climbed and numbered on the way back down.
 * Settled depths are kept, so ancestors shared by many objects are climbed once.
 */
#include "engine/scene/hierarchy_depth.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/id_table.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// The id in "id" or "parent" (plain, or written as a reference {"$ref": id}); empty otherwise.
std::string_view HierarchyIdOf(const json& object, std::string_view key) {
    // The view returned points into the document's own string, so it is valid only while the
    // document stays unchanged.
    auto it = object.find(key);
    if (it == object.end()) return {};
    const json* id = &*it;
    if (id->is_object()) {
        auto ref = id->find("$ref");
        if (ref == id->end()) return {};
        id = &*ref;
    }
    return id->is_string() ? std::string_view(id->get_ref<const std::string&>()) : std::string_view();
}

}  // namespace

bool CheckHierarchyDepth(const json& objects, std::string_view source) {
    if (!objects.is_array()) return true;
    const size_t n = objects.size();
    constexpr size_t kNone = static_cast<size_t>(-1);
    IdTable<size_t> indexById(n);
    // When an id is repeated, the first object keeps it, since TryEmplace does not replace.
    for (size_t i = 0; i < n; ++i)
        if (objects[i].is_object())
            if (std::string_view id = HierarchyIdOf(objects[i], "id"); !id.empty()) indexById.TryEmplace(id, i);
    std::vector<size_t> parent(n, kNone);
    for (size_t i = 0; i < n; ++i) {
        if (!objects[i].is_object()) continue;
        std::string_view id = HierarchyIdOf(objects[i], "parent");
        if (id.empty()) continue;
        if (const size_t* p = indexById.Find(id); p && *p != i) parent[i] = *p;
    }
    // Both marks are negative, so they cannot be mistaken for a real depth, which starts at 0.
    constexpr int kUnknown = -1, kOnPath = -2;
    std::vector<int> depth(n, kUnknown);
    std::vector<size_t> path;
    for (size_t i = 0; i < n; ++i) {
        // Up to the first settled ancestor (or a root, or back onto the path: a loop), then down.
        path.clear();
        size_t j = i;
        while (j != kNone && depth[j] == kUnknown) {
            depth[j] = kOnPath;
            path.push_back(j);
            j = parent[j];
        }
        // Starting from -1 gives the topmost object on the path depth 0; under an ancestor settled
        // at 3, the path gets 4, 5 and so on. For a loop of A and B entered at A, B gets 0 and A
        // gets 1.
        int d = (j == kNone || depth[j] == kOnPath) ? -1 : depth[j];
        for (size_t k = path.size(); k-- > 0;) {
            depth[path[k]] = ++d;
            if (d <= kMaxHierarchyDepth) continue;
            // An entry that is not an object has no parent and gets depth 0, so what arrives here
            // is an object and can be searched for a name.
            const json& o = objects[path[k]];
            auto name = o.find("name");
            Log::Error(std::string(source) + ": object '" +
                       (name != o.end() && name->is_string() ? name->get<std::string>() : std::string("GameObject")) +
                       "' lies deeper than " + std::to_string(kMaxHierarchyDepth) +
                       " levels in the hierarchy; the file is refused");
            return false;
        }
    }
    return true;
}

}  // namespace engine
