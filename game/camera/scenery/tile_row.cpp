/*
 * Keeps a finite set of tiles looking endless by moving their shared container and recycling the
 * end tile. A row first drops dead tiles, then sets the wrap lines, then calls `Layout`, which
 * needs a non-empty list and, with `autoSetup`, a valid `lineL`. After that `Move` shifts the
 * container each step and `MoveObjectBack` rotates the queue, refits the tiles to the fixed slots
 * and takes the container back by one piece.
 */
#include "game/camera/scenery/tile_row.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/transform.h"

namespace tavlin {

// With 5 tiles of size 4 around 0, half is 2, so `lineL` is -8 and `lineR` is 12. `Layout` then
// puts tiles at -8, -4, 0, 4 and 8, and the last one reaches `lineR` after one piece of travel.
void TileRow::SetLines(float m) {
    const int n = static_cast<int>(objects.size());
    const int half = n / 2;
    lineR = m + pieceSizeInWorld * static_cast<float>(n - half);
    lineL = m - pieceSizeInWorld * static_cast<float>(half);
}

bool TileRow::KeepLiveTiles() {
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& t) { return !t; }), objects.end());
    return !objects.empty();
}

void TileRow::Layout(engine::Vector3 at) {
    engine::GameObject* box = engine::GameObject::Create(gameObject()->name() + " container for tiles");
    box->transform()->SetParent(transform(), false);
    box->transform()->SetLocalScale({1, 1, 1});
    box->transform()->SetPosition(at);
    container = box;
    // Read before any tile moves: with `autoSetup` the first tile's y and z become those of the
    // whole row.
    const engine::Vector3 firstAt = objects.front()->transform()->position();
    engine::Vector3 cursor{lineL, firstAt.y, firstAt.z};
    startPositions.clear();
    startPositions.reserve(objects.size());
    for (auto& tile : objects) {
        engine::Transform* t = tile->transform();
        t->SetParent(box->transform(), true);
        if (t->localScale() == engine::Vector3{}) t->SetLocalScale({1, 1, 1});
        if (autoSetup) {
            t->SetPosition(cursor);
            cursor.x += pieceSizeInWorld;
        }
        // Slots are local to the container, so they stay valid however far it has travelled.
        startPositions.push_back(t->localPosition());
    }
    // A copy, so wrapping reorders the queue and leaves `objects` in its original order.
    currentQueue = objects;
    SetEnabled(true);
}

void TileRow::Move(float speed, float stepSeconds) {
    engine::GameObject* box = container.get();
    if (!box) return;
    box->transform()->Translate({speed * stepSeconds, 0, 0});
    MoveObjectBack(speed > 0 ? 1 : (speed < 0 ? -1 : 0), currentQueue);
}

bool TileRow::MoveObjectBack(int dir, std::vector<engine::Ref<engine::GameObject>>& obs, float) {
    if (obs.empty() || !container) return false;
    engine::GameObject* moved = nullptr;
    float shift = 0;
    if (dir > 0 && obs.back() && obs.back()->transform()->position().x > lineR) {
        moved = obs.back().get();
        // Brings the last tile to the front: a, b, c becomes c, a, b.
        std::rotate(obs.rbegin(), obs.rbegin() + 1, obs.rend());
        shift = -pieceSizeInWorld;
    } else if (dir < 0 && obs.front() && obs.front()->transform()->position().x < lineL) {
        moved = obs.front().get();
        std::rotate(obs.begin(), obs.begin() + 1, obs.end());
        shift = pieceSizeInWorld;
    }
    if (!moved) return false;
    const size_t slots = std::min(obs.size(), startPositions.size());
    for (size_t i = 0; i < slots; ++i)
        if (obs[i]) obs[i]->transform()->SetLocalPosition(startPositions[i]);
    // Cancels the one-slot change of the other tiles, so only the wrapped tile visibly jumps. In
    // the row of five, a container at 4.1 goes back to 0.1, and the old first tile stays at -3.9,
    // now in the slot at -4.
    container->transform()->Translate({shift, 0, 0});
    OnWrapped(*moved, dir);
    return true;
}

void TileRow::OnWrapped(engine::GameObject&, int) {}

}  // namespace tavlin
