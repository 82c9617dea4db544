/*
 * Keeps a flat list of registered 3D colliders and answers ray queries by walking that list from
 * end to end. A collider stores its own index in the list, so leaving is a swap with the last
 * entry. That leaves the list in no useful order, so hits are sorted by distance and then by
 * instance ID. The single-hit query is the many-hit query with a buffer of one.
 */
#include "engine/physics/physics_3d.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_3d.h"

namespace engine {
namespace {

std::vector<Collider3D*>& Colliders() {
    static std::vector<Collider3D*>* list = [] {
        auto* l = new std::vector<Collider3D*>();
        l->reserve(64);
        Engine::AddResetHook("physics3d", [] { Colliders().clear(); });
        return l;
    }();
    return *list;
}

bool Before(const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance ||
           (a.distance == b.distance && a.collider->GetInstanceID() < b.collider->GetInstanceID());
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Physics3D::Add(Collider3D* c) {
    if (c->listIndex_ >= 0) return;
    auto& list = Colliders();
    c->listIndex_ = static_cast<int>(list.size());
    list.push_back(c);
}

void Physics3D::Remove(Collider3D* c) {
    if (c->listIndex_ < 0) return;
    auto& list = Colliders();
    size_t i = static_cast<size_t>(c->listIndex_);
    // When c is itself the last entry it is copied onto itself, which is why its index is set to
    // -1 after the swap and not before.
    list[i] = list.back();
    list[i]->listIndex_ = static_cast<int>(i);
    list.pop_back();
    c->listIndex_ = -1;
}

int Physics3D::RaycastAll(const Ray& ray, uint32_t layerMask, std::span<RaycastHit> hits, bool ignoreTriggers,
                          float maxDistance) {
    if (hits.empty() || std::isnan(maxDistance)) return 0;
    Ray r(ray.origin, ray.direction);  // unit direction: distances are world units
    if (r.direction.sqrMagnitude() == 0) return 0;
    int count = 0, cap = static_cast<int>(hits.size());
    for (Collider3D* c : Colliders()) {
        if (ignoreTriggers && c->isTrigger()) continue;
        // Masking with 31 keeps the shift below the width of the mask; layer 33 tests bit 1.
        if (!((layerMask >> (c->gameObject()->layer() & 31)) & 1u)) continue;
        RaycastHit h;
        if (!c->Raycast(r, maxDistance, h)) continue;
        // A full buffer takes a hit that beats its last entry: holding distances 3 and 7, a hit at
        // 5 replaces the 7 and one at 9 is skipped.
        if (count == cap && !Before(h, hits[static_cast<size_t>(cap - 1)])) continue;
        int i = count < cap ? count++ : cap - 1;
        for (; i > 0 && Before(h, hits[static_cast<size_t>(i - 1)]); --i)
            hits[static_cast<size_t>(i)] = hits[static_cast<size_t>(i - 1)];
        hits[static_cast<size_t>(i)] = h;
    }
    return count;
}

bool Physics3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool ignoreTriggers) {
    hit = {};
    return RaycastAll(ray, layerMask, {&hit, 1}, ignoreTriggers, maxDistance) > 0;
}

}  // namespace engine
