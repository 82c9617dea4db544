#pragma once
// Paints one frame of the model into a framebuffer: each enabled camera's renderers in
// drawing order (sprites as their pictures when there are pixels, else as tinted
// rectangles; skeletons as their figures; line renderers; particles as dots), debug lines (bones, collider outlines
// when shown), the canvases with their images and texts in the built-in font, and the
// debug GUI on top. The framebuffer's size is the display's.
#include <vector>

#include "engine/render/debug_lines.h"
#include "engine/render/draw_list.h"
#include "engine/render/framebuffer.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Texture2D;

class FramePainter {
public:
    void Paint(Framebuffer& fb);

private:
    void PaintCamera(Framebuffer& fb, const Camera& camera);
    void PaintParticles(Framebuffer& fb, const Camera& camera);
    void PaintDebugLines(Framebuffer& fb);
    void PaintCanvas(Framebuffer& fb, const Canvas& canvas);
    void PaintGraphic(Framebuffer& fb, Graphic& g);
    void PaintDebugGui(Framebuffer& fb);

    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<LineSegment> lines_;
};

}  // namespace engine
