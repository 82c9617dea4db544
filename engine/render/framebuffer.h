#pragma once
// A picture in memory: 8-bit RGBA rows from the top. The window paints every frame into
// one (so headless screenshots and windowed ones come out the same) and shows or saves it.
// Coordinates are pixels from the top left; painting is clipped to the picture and to the
// clip rectangle.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Framebuffer {
public:
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // Limits painting to [x0, x1) x [y0, y1); ClearClip paints everywhere again.
    void SetClip(int x0, int y0, int x1, int y1);
    void ClearClip() { SetClip(0, 0, width_, height_); }

    // Fills the clip area, no blending.
    void Clear(Color c);
    // Blends over what is there (alpha), edges rounded to whole pixels.
    void FillRect(float x0, float y0, float x1, float y1, Color c);
    void OutlineRect(float x0, float y0, float x1, float y1, Color c);
    void DrawLine(float x0, float y0, float x1, float y1, Color c);
    void BlendPixel(int x, int y, Color c);
    // Blends c over the pixels [x0, x1) of row y (already inside the clip).
    void BlendSpan(int y, int x0, int x1, Color c);

    // A convex quad p[0..3], either winding, clipped to the clip area. A pixel is covered when
    // its centre lies inside, or on an edge that bounds the quad from the left or from the top,
    // so quads sharing an edge cover each pixel once.
    void FillQuad(const Vector2 p[4], Color c);
    // Calls shade(x, y, u, v) for each covered pixel, (u, v) in [0, 1) being its place in the
    // quad's own box: p[0] at (0, 0), p[1] at (0, 1), p[3] at (1, 0) (a parallelogram).
    template <class Shade> void ShadeQuad(const Vector2 p[4], Shade&& shade);
    // Text in the built-in font, top-left at (x, y), `scale` pixels per font pixel.
    void DrawText(float x, float y, std::string_view utf8, Color c, int scale = 1);
    // Width in pixels of the widest line.
    static int TextWidth(std::string_view utf8, int scale = 1);

    Color32 At(int x, int y) const;

private:
    // The quad's edges as functions a·x + b·y + c, at least 0 inside, and its clipped rows.
    struct QuadEdges {
        float a[4], b[4], c[4];
        int y0 = 0, y1 = 0;
    };
    bool SetUpQuad(const Vector2 p[4], QuadEdges& e) const;
    // The covered pixels [x0, x1) of row y; false when none.
    bool QuadRow(const QuadEdges& e, int y, int& x0, int& x1) const;

    int width_ = 0;
    int height_ = 0;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::vector<std::uint8_t> pixels_;
};

template <class Shade> void Framebuffer::ShadeQuad(const Vector2 p[4], Shade&& shade) {
    QuadEdges e;
    if (!SetUpQuad(p, e)) return;
    Vector2 eu = p[3] - p[0], ev = p[1] - p[0];
    float det = eu.x * ev.y - eu.y * ev.x;
    for (int y = e.y0; y < e.y1; ++y) {
        int x0, x1;
        if (!QuadRow(e, y, x0, x1)) continue;
        float dy = y + 0.5f - p[0].y;
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - p[0].x;
            float u = (dx * ev.y - dy * ev.x) / det, v = (eu.x * dy - eu.y * dx) / det;
            shade(x, y, u < 0 ? 0.f : u >= 1 ? 0.99999f : u, v < 0 ? 0.f : v >= 1 ? 0.99999f : v);
        }
    }
}

// Next code point of UTF-8 text at `i` (advanced); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine
