/*
 * Finds what a drawn element takes from the objects above it: its canvas, the masks that limit its
 * hits and the group alpha that dims its colour.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* Graphic::canvas() const {
    for (Transform* p = transform(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screen, const Camera* eventCamera) const {
    if (!RectangleContainsScreenPoint(transform(), screen, eventCamera)) return false;
    // Starts at the parent, so a mask on this object itself is not tested.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* m = p->gameObject()->GetComponent<RectMask2D>(); m && m->enabled())
            if (!RectangleContainsScreenPoint(p, screen, eventCamera)) return false;
    return true;
}

Color Graphic::drawnColor() const {
    Color c = color;
    c.a *= GetGroupState(transform()).alpha;
    return c;
}

}  // namespace engine
