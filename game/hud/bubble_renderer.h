#pragma once
// The parts of a chat-bubble template and of a character that bubbles use: the grids of cell
// positions on a template, the template's root, a character's two anchor points, and the
// rectangle setting of the authoring layout.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

// One grid of picture cells on a bubble template: cell (c, r) at positions[c + width * r].
class BubbleGrid : public engine::Behaviour {
public:
    int width = 0, height = 0;
    engine::Vector2 cellSize;  // world units
    std::vector<engine::Ref<engine::Transform>> positions;

    template <class V> void Fields(V& v) {
        v("width", width);
        v("height", height);
        v("cellSize", cellSize);
        v("positions", positions);
    }

    // The positions as they are for a scale above 0; otherwise each row's columns reversed.
    // A position the grid lacks is left null.
    std::vector<engine::Transform*> GetGrid(float scale) const;
};

// At the root of a bubble template.
class BubbleRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;  // plays the state named after the bubble
    engine::Ref<engine::SpriteRenderer> sRend;  // the bubble's own sprite
    std::vector<engine::Ref<BubbleGrid>> grids;

    template <class V> void Fields(V& v) {
        v("animator", animator);
        v("sRend", sRend);
        v("grids", grids);
    }

    // The first grid of that size; logged and null when the bubble has none.
    BubbleGrid* GetGrid(int width, int height) const;
};

// On a character: the two points beside it where bubbles stand, as offsets from the hook.
class BubbleHook : public engine::Behaviour {
public:
    engine::Vector3 front_leftPosition;
    engine::Vector3 back_rightPosition;

    template <class V> void Fields(V& v) {
        v("front_leftPosition", front_leftPosition);
        v("back_rightPosition", back_rightPosition);
    }

    // The hook's world position plus the offset, its x negated when reversed.
    engine::Vector3 getFrontLeft(bool reversed) const;
    engine::Vector3 getBackRight(bool reversed) const;
};

// Data asset of the authoring rectangle layout.
struct BubbleRectangleSetting {
    engine::Rect displaySize;
    engine::Vector2 standardOffset;  // not read

    template <class V> void Fields(V& v) {
        v("displaySize", displaySize);
        v("standardOffset", standardOffset);
    }
};

}  // namespace tavlin
