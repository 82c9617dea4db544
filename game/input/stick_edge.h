#pragma once
// The board games' one-push-one-move reading of the stick: a direction counts when the stick
// leaves rest (or the other side) towards it. The x edges are tested before the y edges, so a
// diagonal push from rest moves sideways.
#include "engine/math/vector2.h"
#include "game/input/game_key_types.h"

namespace tavlin {

inline GameKeyTypes StickEdge(engine::Vector2 last, engine::Vector2 now) {
    if (last.x >= 0 && now.x < 0) return GameKeyTypes::Left;
    if (last.x <= 0 && now.x > 0) return GameKeyTypes::Right;
    if (last.y >= 0 && now.y < 0) return GameKeyTypes::Down;
    if (last.y <= 0 && now.y > 0) return GameKeyTypes::Up;
    return GameKeyTypes::None;
}

}  // namespace tavlin
