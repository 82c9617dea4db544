/*
 * Paints shapes and text into a byte array, four bytes to a pixel, on the processor. Rectangles,
 * lines and glyphs end in BlendPixel, which tests the clip for each pixel; quads are cut to the
 * clip once per row and go to BlendSpan, which tests nothing. Quads pass through SetUpQuad, which
 * makes edge functions and a row range, then QuadRow, which turns one row into a pixel range.
 * Resize must come before painting, as it allocates the pixels and opens the clip.
 */
#include "engine/render/framebuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/bitmap_font.h"

namespace engine {

// Needs i < s.size(), and moves i by at least one byte, so loops over a text end. For example, C3
// A9 has one extra byte: C3 & 1F gives 3, then (3 << 6) | 29 gives E9.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it and a valid character
        // after a cut-off sequence survives.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void Framebuffer::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // The old picture is dropped, not scaled: every pixel becomes transparent black.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    // The old clip could reach past the new picture, and BlendSpan and Clear index pixels by it
    // without further tests.
    ClearClip();
}

void Framebuffer::SetClip(int x0, int y0, int x1, int y1) {
    cx0_ = std::clamp(x0, 0, width_);
    cy0_ = std::clamp(y0, 0, height_);
    // The far sides are clamped from the near ones, so a reversed rectangle gives an empty clip:
    // x0 = 50 with x1 = 20 in a 100-wide picture gives [50, 50).
    cx1_ = std::clamp(x1, cx0_, width_);
    cy1_ = std::clamp(y1, cy0_, height_);
}

void Framebuffer::Clear(Color c) {
    Color32 b(c);
    for (int y = cy0_; y < cy1_; ++y)
        for (int x = cx0_; x < cx1_; ++x) {
            std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            p[0] = b.r, p[1] = b.g, p[2] = b.b, p[3] = b.a;
        }
}

void Framebuffer::BlendPixel(int x, int y, Color c) {
    if (x < cx0_ || y < cy0_ || x >= cx1_ || y >= cy1_) return;
    float a = std::clamp(c.a, 0.f, 1.f);
    if (a <= 0) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    auto mix = [a](std::uint8_t dst, float src) {
        // Half-opaque white over 100 gives 127.5 + 50 = 177.5, stored as 178.
        float v = std::clamp(src, 0.f, 1.f) * 255.f * a + dst * (1 - a);
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(255.f * a + p[3] * (1 - a), 0.f, 255.f)));
}

// The caller must keep y and [x0, x1) inside the clip, as QuadRow does.
void Framebuffer::BlendSpan(int y, int x0, int x1, Color c) {
    float a = std::clamp(c.a, 0.f, 1.f);
    if (a <= 0 || x1 <= x0) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x0) * 4];
    std::uint8_t* end = p + static_cast<size_t>(x1 - x0) * 4;
    // The same sums as BlendPixel, with the source part worked out once for the span.
    const float src[3] = {std::clamp(c.r, 0.f, 1.f) * 255.f * a, std::clamp(c.g, 0.f, 1.f) * 255.f * a,
                          std::clamp(c.b, 0.f, 1.f) * 255.f * a};
    const float keep = 1 - a, alpha = 255.f * a;
    // A fully opaque colour leaves nothing of the old pixel, so the span is written without
    // reading it.
    if (keep == 0) {
        std::uint8_t r = static_cast<std::uint8_t>(std::lround(src[0])), g = static_cast<std::uint8_t>(std::lround(src[1]));
        std::uint8_t b = static_cast<std::uint8_t>(std::lround(src[2]));
        for (; p < end; p += 4) p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        return;
    }
    auto mix = [keep](float s, std::uint8_t d) {
        // Neither term can be negative, so adding 0.5 and cutting off the fraction rounds to
        // nearest, without a call to lround per channel.
        return static_cast<std::uint8_t>(std::min(s + d * keep, 255.f) + 0.5f);
    };
    for (; p < end; p += 4) {
        p[0] = mix(src[0], p[0]);
        p[1] = mix(src[1], p[1]);
        p[2] = mix(src[2], p[2]);
        p[3] = mix(alpha, p[3]);
    }
}

bool Framebuffer::SetUpQuad(const Vector2 p[4], QuadEdges& e) const {
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
        const Vector2 &s = p[i], &t = p[(i + 1) % 4];
        // Adds up to twice the signed area; its sign tells the winding.
        area += s.x * t.y - t.x * s.y;
    }
    // Written as a negated test so that a NaN sum is refused along with a quad squeezed to a line
    // or a point.
    if (!(std::fabs(area) > 1e-6f)) return false;
    float sign = area > 0 ? 1.f : -1.f;
    float top = p[0].y, bottom = p[0].y;
    for (int i = 0; i < 4; ++i) {
        const Vector2 &s = p[i], &t = p[(i + 1) % 4];
        float dx = t.x - s.x, dy = t.y - s.y;
        // Positive on the inside for either winding.
        e.a[i] = -dy * sign;
        e.b[i] = dx * sign;
        // Makes the function zero at s, and so along the whole edge. For the edge (0,0) to (0,10)
        // of a square reaching right to x = 10, sign is -1 and the function comes out as 10x: zero
        // on the edge, positive inside.
        e.c[i] = (dy * s.x - dx * s.y) * sign;
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);
    }
    // Rows whose centres can be inside, clamped before the conversion so a quad far off the
    // picture cannot overflow an int.
    e.y0 = static_cast<int>(std::clamp(std::ceil(top - 0.5f), static_cast<float>(cy0_), static_cast<float>(cy1_)));
    // May take in one row too many: a bottom at 10 gives an end of 11, and QuadRow then turns row
    // 10 away.
    e.y1 = static_cast<int>(std::clamp(std::ceil(bottom - 0.5f) + 1, static_cast<float>(cy0_), static_cast<float>(cy1_)));
    return e.y0 < e.y1 && cx0_ < cx1_;
}

bool Framebuffer::QuadRow(const QuadEdges& e, int y, int& x0, int& x1) const {
    float yc = y + 0.5f;
    float lo = static_cast<float>(cx0_), hi = static_cast<float>(cx1_);
    for (int i = 0; i < 4; ++i) {
        // With y fixed at the row's centre, the edge function shrinks to a·x + k.
        float k = e.b[i] * yc + e.c[i];
        if (e.a[i] == 0) {
            // A level edge: the row is in when inside, or on it when it bounds the quad from the top.
            if (k < 0 || (k == 0 && e.b[i] < 0)) return false;
            continue;
        }
        // Both kinds of edge use the same ceil, which is what makes neighbours meet without gap or
        // overlap. An edge at x = 2.5 gives t = 2: the quad to its right starts at pixel 2, and
        // the quad to its left ends before it.
        float t = -k / e.a[i] - 0.5f;  // the pixel whose centre lies on the edge
        if (e.a[i] > 0) lo = std::max(lo, std::ceil(t));  // a left edge: its pixels are in
        else hi = std::min(hi, std::ceil(t));             // a right edge: its pixels are out
    }
    // Past this test both ends lie within the clip, so they fit an int and satisfy BlendSpan.
    if (!(lo < hi)) return false;
    x0 = static_cast<int>(lo);
    x1 = static_cast<int>(hi);
    return true;
}

void Framebuffer::FillQuad(const Vector2 p[4], Color c) {
    QuadEdges e;
    if (!SetUpQuad(p, e)) return;
    for (int y = e.y0; y < e.y1; ++y) {
        int x0, x1;
        if (QuadRow(e, y, x0, x1)) BlendSpan(y, x0, x1, c);
    }
}

void Framebuffer::FillRect(float x0, float y0, float x1, float y1, Color c) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return;
    // Any two opposite corners will do.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Edges go to the nearest whole pixel and the far one is left out: 1.4 to 3.6 paints columns
    // 1, 2 and 3, while 1.6 to 2.3 paints none.
    int ix0 = std::max(static_cast<int>(std::lround(std::max(x0, -1.f))), cx0_);
    int iy0 = std::max(static_cast<int>(std::lround(std::max(y0, -1.f))), cy0_);
    int ix1 = std::min(static_cast<int>(std::lround(std::min(x1, 1e6f))), cx1_);
    int iy1 = std::min(static_cast<int>(std::lround(std::min(y1, 1e6f))), cy1_);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) BlendPixel(x, y, c);
}

// Unlike in FillRect, the far sides are painted too: a box from 0 to 10 touches column 10.
void Framebuffer::OutlineRect(float x0, float y0, float x1, float y1, Color c) {
    DrawLine(x0, y0, x1, y0, c);
    DrawLine(x1, y0, x1, y1, c);
    DrawLine(x1, y1, x0, y1, c);
    DrawLine(x0, y1, x0, y0, c);
}

void Framebuffer::DrawLine(float x0, float y0, float x1, float y1, Color c) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return;
    // Clip to the picture first (Liang-Barsky), so a line far outside costs nothing.
    float dx = x1 - x0, dy = y1 - y0, t0 = 0, t1 = 1;
    const float p[4] = {-dx, dx, -dy, dy};
    // The distance from the start to each side of the clip; the far sides use the last pixel,
    // hence the - 1.
    const float q[4] = {x0 - cx0_, cx1_ - 1 - x0, y0 - cy0_, cy1_ - 1 - y0};
    for (int k = 0; k < 4; ++k) {
        // The line runs parallel to this side, so it is either wholly outside it or never crosses
        // it.
        if (p[k] == 0) {
            if (q[k] < 0) return;
            continue;
        }
        float r = q[k] / p[k];
        // Negative p means the line enters across this side, positive that it leaves. From x = -10
        // to 30 with a clip of [0, 20), t0 becomes 0.25 (x = 0) and t1 0.725 (x = 19).
        if (p[k] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return;
    }
    float sx = x0 + dx * t0, sy = y0 + dy * t0, ex = x0 + dx * t1, ey = y0 + dy * t1;
    // One step per pixel along the longer axis leaves no gaps; a line of no length still paints
    // one pixel.
    int n = static_cast<int>(std::ceil(std::max(std::fabs(ex - sx), std::fabs(ey - sy))));
    for (int i = 0; i <= n; ++i) {
        float t = n > 0 ? static_cast<float>(i) / n : 0.f;
        BlendPixel(static_cast<int>(std::floor(sx + (ex - sx) * t + 0.5f)),
                   static_cast<int>(std::floor(sy + (ey - sy) * t + 0.5f)), c);
    }
}

void Framebuffer::DrawText(float x, float y, std::string_view utf8, Color c, int scale) {
    scale = std::max(scale, 1);
    float penX = x, penY = y;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp == '\n') {
            penX = x;
            penY += BitmapFont::kLineHeight * scale;
            continue;
        }
        const std::uint8_t* g = BitmapFont::Glyph(cp);
        for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
            for (int col = 0; col < BitmapFont::kGlyphWidth; ++col)
                if (g[row] & (0x10 >> col))
                    FillRect(penX + col * scale, penY + row * scale, penX + (col + 1) * scale,
                             penY + (row + 1) * scale, c);
        penX += BitmapFont::kAdvance * scale;
    }
}

// Must follow DrawText in its scale, advance and line breaks, or measured text will not match
// painted text. The advance after the last character counts too.
int Framebuffer::TextWidth(std::string_view utf8, int scale) {
    int widest = 0, line = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp == '\n') {
            line = 0;
            continue;
        }
        line += BitmapFont::kAdvance * std::max(scale, 1);
        widest = std::max(widest, line);
    }
    return widest;
}

// Reads the whole picture whatever the clip; outside it the result is a default Color32.
Color32 Framebuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
