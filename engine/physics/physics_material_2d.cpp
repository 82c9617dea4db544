/*
 * Converts an optional 2D physics material to and from JSON, with null standing for no material.
 */
#include "engine/io/json.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {

bool ReadFieldValue(const nlohmann::ordered_json& j, std::optional<PhysicsMaterial2D>& material) {
    if (j.is_null()) {
        material.reset();
        return true;
    }
    if (!j.is_object()) return false;
    // Values are read into a fresh material, so an absent key keeps its default and a failed read
    // leaves the caller's material as it was.
    PhysicsMaterial2D m;
    for (auto [key, field] : {std::pair{"friction", &m.friction}, std::pair{"bounciness", &m.bounciness}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        auto n = JsonFloat(*it);
        if (!n) return false;
        *field = *n;
    }
    material = m;
    return true;
}

nlohmann::ordered_json WriteFieldValue(const std::optional<PhysicsMaterial2D>& material) {
    if (!material) return nullptr;
    return nlohmann::ordered_json{{"friction", material->friction}, {"bounciness", material->bounciness}};
}

}  // namespace engine
