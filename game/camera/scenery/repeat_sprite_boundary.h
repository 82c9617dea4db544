#pragma once
// RepeatSpriteBoundary: turns a vertically stretched sprite into a column of unstretched
// copies, as many as its world height rounded (halves to the even neighbour), downward from the
// object. A zero scale builds nothing; a column stops at kMaxCopies.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

class RepeatSpriteBoundary : public engine::Behaviour {
public:
    static constexpr int kMaxCopies = 1000;

    engine::Ref<engine::SpriteRenderer> sprite;

    void Awake() override;
};

}  // namespace tavlin
