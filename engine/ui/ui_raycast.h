#pragma once
// Hit testing of UI graphics: enabled canvases by sort order, then hierarchy order, and
// inside a canvas the graphics in drawing order; the last drawn is on top. Only raycast
// targets on active objects count, and none under a canvas group that blocks no raycasts.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/event_data.h"

namespace engine {

class Canvas;
class Graphic;

// Graphics of a canvas in drawing order (depth first, children in order), without those
// of nested canvases that sort on their own. `out` is appended to.
void CollectCanvasGraphics(const Canvas* canvas, std::vector<Graphic*>& out);

// Every raycast target under the screen point, top-most first. `out` is cleared first.
void RaycastAllGraphics(Vector2 screen, std::vector<RaycastResult>& out);

}  // namespace engine
