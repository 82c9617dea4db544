#pragma once
// What both endless tile rows share: tiles riding on a moving container, laid out edge to edge
// between two wrap lines around a middle x, and the wrap step that moves the end tile that has
// crossed its line to the other end (at most one tile per step, so a fast row catches up over
// the following steps). The queue is rotated in place: a wrap allocates nothing.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class TileRow : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;  // the tiles, left to right
    float baseSpeed = 1;                                   // world units (or pixels) per second; + scrolls right
    bool autoSetup = true;                                 // lay the tiles edge to edge at start
    float pieceSizeInWorld = 0;
    float lineR = 0, lineL = 0;
    std::vector<engine::Vector3> startPositions;           // the slots, in the container
    std::vector<engine::Ref<engine::GameObject>> currentQueue;
    engine::Ref<engine::GameObject> container;

    // The wrap lines of the row's tiles around the middle x `m`.
    void SetLines(float m);
    // The wrap step; `lineSpread` is not used. True when a tile wrapped.
    bool MoveObjectBack(int dir, std::vector<engine::Ref<engine::GameObject>>& obs, float lineSpread = 0);
    // Called after each wrap (rows log it).
    virtual void OnWrapped(engine::GameObject& tile, int dir);

protected:
    // Drops missing tiles; false when none is left.
    bool KeepLiveTiles();
    // Makes the container at `at` (world) under the row and lays the tiles on it.
    void Layout(engine::Vector3 at);
    // Moves the container by speed × step time and wraps.
    void Move(float speed, float stepSeconds);
};

}  // namespace tavlin
