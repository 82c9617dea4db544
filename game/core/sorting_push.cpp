/*
 * Edits sprite sorting orders and world depth across a subtree, direct children or the whole
 * scene. Every change is written straight to the renderers and transforms, and nothing is
 * remembered for undoing it.
 */
#include "game/core/sorting_push.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

using engine::SpriteRenderer;
using engine::Transform;

namespace {
void SetWorldZ(Transform* t, float z) {
    engine::Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}
}  // namespace

void SortingPush::PushSprites(int /*delta*/) {
    std::vector<SpriteRenderer*> sprites;
    gameObject()->GetComponentsInChildren(sprites, false);
    // Repeated calls add up: with sortDelta 10, an order of 2 becomes 12, then 22.
    for (SpriteRenderer* s : sprites) s->SetSortingOrder(s->sortingOrder() + sortDelta);
}

void SortingPush::SetToWorldZ(float whatZ) {
    // This object moves first, because moving a parent carries its children along; their own world
    // z is set afterwards.
    SetWorldZ(transform(), whatZ);
    std::vector<Transform*> all;
    gameObject()->GetComponentsInChildren(all, true);
    for (Transform* t : all) SetWorldZ(t, whatZ);
}

void SortingPush::SetChildrenToMyZ() {
    float z = transform()->position().z;
    for (Transform* child : transform()->children()) SetWorldZ(child, z);
}

void SortingPush::BiasOnSorting() {
    std::vector<SpriteRenderer*> sprites = engine::FindObjectsOfType<SpriteRenderer>(false);
    engine::Log::Info("All Count " + std::to_string(sprites.size()));
    // Orders as they stood before the call; a stable sort keeps the listing order in a group.
    std::vector<std::pair<int, SpriteRenderer*>> byOrder;
    byOrder.reserve(sprites.size());
    for (SpriteRenderer* s : sprites) byOrder.emplace_back(s->sortingOrder(), s);
    std::stable_sort(byOrder.begin(), byOrder.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Each pass takes one run of equal orders, from i up to j, and numbers it upwards: 3, 3, 3, 7
    // becomes 3, 4, 5, 7.
    for (size_t i = 0; i < byOrder.size();) {
        size_t j = i;
        for (; j < byOrder.size() && byOrder[j].first == byOrder[i].first; ++j)
            byOrder[j].second->SetSortingOrder(byOrder[i].first + static_cast<int>(j - i));
        i = j;
    }
}

}  // namespace tavlin
