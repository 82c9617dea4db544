/*
 * Finds the ground under a placed point and reports where walkers should head. Start casts once
 * and stores the result in crossPoint, which gotoPoint returns without casting again, so a snapped
 * point that moves keeps its old ground until GetCastPosition runs again.
 */
#include "game/enemies/ai_path_point.h"

#include <array>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/build_settings.h"

namespace tavlin {

engine::Vector2 AI_Path_Point::gotoPoint() const {
    if (snapToPath) return crossPoint;
    const engine::Vector3 at = transform()->position();
    return {at.x, at.y - 1};
}

engine::Vector2 AI_Path_Point::GetCastPosition() {
    std::array<engine::RaycastHit2D, 16> hits{};
    const engine::Vector3 at = transform()->position();
    // The default layers: everything but "Ignore Raycast".
    const uint32_t mask = ~engine::BuildSettings::GetMask({"Ignore Raycast"});
    const int n = engine::Physics2D::RaycastAll(at.xy(), {0, -1}, hits, engine::Physics2D::kUnlimited, mask);
    const engine::RaycastHit2D* nearest = nullptr;
    for (int i = 0; i < n; ++i) {
        const engine::Collider2D* c = hits[i].collider;
        if (!c || !c->gameObject()->CompareTag("Ground")) continue;
        // Distances are compared, so the order of hits does not matter: ground at 3 and 1.5 leaves
        // the one at 1.5.
        if (!nearest || hits[i].distance < nearest->distance) nearest = &hits[i];
    }
    if (nearest && nearest->point != crossPoint) crossPoint = nearest->point;
    return crossPoint;
}

void AI_Path_Point::Start() { GetCastPosition(); }

}  // namespace tavlin
