#pragma once
// Prefabs (data/prefabs/<name>.json, the scene format) and copies of live objects. Copies get
// fresh run-time identities; references inside the copy point into the copy.
#include <memory>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Transform;
struct SceneData;

class Prefabs {
public:
    // Reads data/prefabs/<name>.json once and keeps it; null with a logged error when missing.
    static std::shared_ptr<SceneData> Load(const std::string& name);
    static void Reset();
};

// Builds a prefab's objects and returns its (first) root, or null.
GameObject* Instantiate(const SceneData& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr,
                        bool keepWorld = true);
GameObject* Instantiate(const SceneData& prefab, Transform* parent = nullptr);
// Copies a live object with its children and registered components.
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr,
                        bool keepWorld = true);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool keepWorld = false);

// True when a copy of `original` would hold `copier` (it is the object or one of its parents):
// a component that copies such an object copies itself, copying again, without end. Callers
// refuse such a template with a logged error.
bool CopyHoldsCopier(const GameObject* original, const GameObject* copier);

}  // namespace engine
