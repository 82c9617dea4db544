#pragma once
// A picture in memory: 8-bit RGBA rows from the top. The window paints every frame into
// one (so headless screenshots and windowed ones come out the same) and shows or saves it.
// Coordinates are pixels from the top left; painting is clipped to the picture and to the
// clip rectangle.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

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
    // Text in the built-in font, top-left at (x, y), `scale` pixels per font pixel.
    void DrawText(float x, float y, std::string_view utf8, Color c, int scale = 1);
    // Width in pixels of the widest line.
    static int TextWidth(std::string_view utf8, int scale = 1);

    Color32 At(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Next code point of UTF-8 text at `i` (advanced); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine
