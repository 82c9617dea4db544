/*
 * Loads prefab scenes and makes objects from them or from live objects. Prefabs::Load keeps parsed
 * files in one shared cache, which the engine's reset hook empties. The prefab overloads hand the
 * parsed scene to BuildScene, while the live overloads copy the object tree first and copy
 * component fields in a second pass. Both paths wake the new objects as the last step of the
 * build.
 */
#include "engine/scene/prefab.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/safe_join.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_data.h"

namespace engine {
namespace {
// The reset hook is added on first use, and the static flag keeps later calls from adding it
// again.
std::unordered_map<std::string, std::shared_ptr<SceneData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<SceneData>> cache;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("prefabs", [] { Prefabs::Reset(); });
    }
    return cache;
}

// Copies one object and then its children, depth first. Fields are not copied here, since they may
// refer to an object further on in the tree; map (original to copy) and pairs record what the
// second pass needs.
GameObject* CopyTree(GameObject* original, std::unordered_map<Object*, Object*>& map,
                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    World& world = World::Get();
    GameObject* copy = world.CreateObject(original->name(), /*building=*/true);
    map[original] = copy;
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    copy->SetStatic(original->isStatic());
    copy->SetUIRect(original->isUIRect());
    copy->SetActive(original->activeSelf());
    Transform* t = original->transform();
    copy->transform()->SetLocalPosition(t->localPosition());
    copy->transform()->SetLocalRotation(t->localRotation());
    copy->transform()->SetLocalScale(t->localScale());
    copy->transform()->SetSizeDelta(t->sizeDelta());
    map[t] = copy->transform();
    for (auto& c : original->components()) {
        // The new object already has its transform, whose values are set above, so only the other
        // components are created.
        if (c.get() == t || c->IsDestroyed()) continue;
        const Component& component = *c;
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(component)));
        if (!type) {
            Log::Warning("Instantiate: a component of '" + original->name() + "' is not registered and is not copied");
            continue;
        }
        auto made = type->create();
        made->SetEnabled(c->enabled());
        Component* added = copy->AddComponent(std::move(made));
        map[c.get()] = added;
        pairs.emplace_back(c.get(), added);
    }
    for (Transform* child : t->children()) {
        GameObject* childCopy = CopyTree(child->gameObject(), map, pairs);
        // Passing false keeps the local pose just copied instead of recomputing it from the world
        // pose.
        childCopy->transform()->SetParent(copy->transform(), false);
    }
    return copy;
}
}  // namespace

// Only a successful load is cached, so a name that failed is tried again on the next call.
std::shared_ptr<SceneData> Prefabs::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // A name that would leave the prefab folder is refused (logged): stage data may come from
    // downloaded bundles.
    auto file = SafeJoinPath(BuildSettings::dataDir() + "/prefabs", name + ".json");
    if (!file) return nullptr;
    auto data = SceneData::LoadFile(*file);
    if (data) cache[name] = data;
    return data;
}

void Prefabs::Reset() { Cache().clear(); }

GameObject* Instantiate(const SceneData& prefab, Vector3 position, Quaternion rotation, Transform* parent,
                        bool keepWorld) {
    BuildOptions o;
    o.keepFileIds = false;
    o.parent = parent;
    o.overridePose = true;
    o.position = position;
    o.rotation = rotation;
    o.keepWorld = keepWorld;
    // BuildScene gives every root this pose, but only the first root is returned.
    auto roots = BuildScene(prefab, o);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const SceneData& prefab, Transform* parent) {
    BuildOptions o;
    o.keepFileIds = false;
    o.parent = parent;
    auto roots = BuildScene(prefab, o);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent,
                        bool keepWorld) {
    GameObject* copy = Instantiate(original, parent, keepWorld);
    if (copy) {
        // These are world values set after parenting, so they replace the pose that parent and
        // keepWorld produced.
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool keepWorld) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    std::unordered_map<Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* copy = CopyTree(original, map, pairs);
    // The copy starts at the original's world pose.
    copy->transform()->SetLocalPosition(original->transform()->position());
    copy->transform()->SetLocalRotation(original->transform()->rotation());
    copy->transform()->SetLocalScale(original->transform()->lossyScale());
    // A reference to something outside the copied tree is not in the map and stays pointed at the
    // same object.
    auto remap = [&](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Needs the complete map: a root component that refers to a grandchild finds that grandchild's
    // copy only because the whole tree exists by now.
    for (auto& [from, to] : pairs) ComponentRegistry::CopyFields(*from, *to, remap);
    if (parent) {
        copy->transform()->SetParent(parent, keepWorld);
    } else {
        World::Get().SetObjectScene(copy, World::Get().activeScene());
    }
    // Comes after fields and parent are set, so code started by waking finds the copy complete.
    World::Get().Awaken(copy);
    return copy;
}

// Walks up from the copier, beginning with the copier itself. With A above B above C, copier C
// gives true for A, B and C; a null on either side gives false.
bool CopyHoldsCopier(const GameObject* original, const GameObject* copier) {
    if (!original || !copier) return false;
    for (const Transform* t = copier->transform(); t; t = t->parent())
        if (t->gameObject() == original) return true;
    return false;
}

}  // namespace engine
