#pragma once
// Scene and prefab files: a checked JSON document of objects, ready to be built into the world.
//
//   { "name": "stage_01",
//     "objects": [ { "id": "...", "name": "Girl", "tag": "Player", "layer": "Col_3",
//                    "active": true, "static": false, "ui": false, "parent": null,
//                    "transform": { "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1] },
//                    "components": [ { "type": "CharacterControler", "id": "...", "enabled": true,
//                                      "fields": { "nextAction": { "$ref": "..." } } } ] } ] }
//
// "rotation" is degrees about z, or [x, y, z] Euler degrees, or {x, y, z, w}.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Transform;

struct SceneData {
    std::string name;
    std::string source;  // file name, for messages
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();

    // Reads and checks a document; logs an error naming the source and returns null when it
    // is not a scene.
    static std::shared_ptr<SceneData> Parse(std::string_view text, std::string_view source);
    static std::shared_ptr<SceneData> LoadFile(const std::string& path);
    static std::shared_ptr<SceneData> FromJson(nlohmann::ordered_json doc, std::string_view source);
};

struct BuildOptions {
    bool keepFileIds = true;        // scene loads keep them; instantiated prefabs get none
    Transform* parent = nullptr;    // roots go under this parent
    bool overridePose = false;      // place the (single) root here
    Vector3 position;
    Quaternion rotation;
    bool keepWorld = false;         // with a parent: whether the authored pose is world space
};

// Builds every object of the data into the world, resolves references, then runs the created
// and enabled calls. Returns the root objects in file order.
std::vector<GameObject*> BuildScene(const SceneData& data, const BuildOptions& options = {});

}  // namespace engine
