#pragma once
// Surface values of a collider or a body. A collider's own material wins over its body's;
// with neither, the defaults below apply.
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;   // Coulomb friction, 0 = ice; a pair mixes as sqrt(a * b)
    float bounciness = 0.f;  // restitution 0..1; a pair takes the larger

    template <class V> void Fields(V& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// Scene fields: null or absent means "no material of its own"; else {"friction", "bounciness"}.
bool ReadFieldValue(const nlohmann::ordered_json& j, std::optional<PhysicsMaterial2D>& material);
nlohmann::ordered_json WriteFieldValue(const std::optional<PhysicsMaterial2D>& material);

}  // namespace engine
