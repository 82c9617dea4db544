#pragma once
// GridScroller: the animated row of the chapter carousel. Scroll(-1 or +1) moves the row by
// one cell over `duration` seconds of real time and raises onScrollEnd when the move is over,
// the row back in its place.
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"

namespace tavlin {

class GridScroller : public engine::Behaviour {
public:
    float cellWidth = 300;
    float duration = 0.3f;
    engine::Event<> onScrollEnd;

    void Scroll(int direction);
    bool scrolling() const { return direction_ != 0; }

    template <class V>
    void Fields(V& v) {
        v("cellWidth", cellWidth);
        v("duration", duration);
    }

    void Update() override;

private:
    int direction_ = 0;
    float elapsed_ = 0;
    engine::Vector3 home_;
};

}  // namespace tavlin
