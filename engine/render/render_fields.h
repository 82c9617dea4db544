#pragma once
// How scene files write the rendering assets a component points at.
//   sprite:   "name" (a known sprite, or a placeholder of that name), or
//             {"name", "texture", "rect": {x, y, width, height}, "pivot": {x, y}, "pixelsPerUnit"}
//   material: "shader name", or {"name", "shader", "floats": {"_Cutoff": 0.5},
//             "colors": {"_Color": {r, g, b, a}}, "vectors": {...}}
// null clears either.
#include <memory>

#include <nlohmann/json.hpp>

namespace engine {

class Sprite;
class Material;

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<Sprite>& sprite);
nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<Sprite>& sprite);
bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<Material>& material);
nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<Material>& material);

}  // namespace engine
