#pragma once
// Graphic: a drawn UI element (image, raw image, text). Raycast targets take pointer
// events; the event system hits the top-most one under the pointer.
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class Canvas;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: the default UI material

    // The nearest enabled canvas above (itself included).
    Canvas* canvas() const;
    // Whether the screen point is on this graphic (inside its rect and its clipping rects).
    virtual bool Raycast(Vector2 screen, const Camera* eventCamera) const;
    // The colour drawn: colour times the canvas groups' alpha.
    Color drawnColor() const;
};

// Clips its children's drawing and hits to its own rect (a scroll view's viewport).
class RectMask2D : public Behaviour {};

}  // namespace engine
