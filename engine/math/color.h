/*
 * Colour arithmetic on floats, conversion to and from hue, saturation and value, and a byte form
 * for storage. Color does the calculating and doesn't limit its components, so sums and products
 * may leave 0..1. Color32 converts implicitly in both directions, and the clamping happens on the
 * way into bytes.
 */
#pragma once
// Colours: Color holds linear floats (usually 0..1), Color32 holds bytes.
#include <cmath>
#include <cstdint>

#include "engine/math/vector4.h"

namespace engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // Leaves alpha at 0, so a default Color equals clear(), while the three-float constructor
    // below gives an opaque colour.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not the sum of red and green: the green part is 0.92 and there is a little blue, so a
    // comparison with {1, 1, 0} fails.
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }

    // Arithmetic covers alpha too: white() + white() has alpha 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise product: tinting.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The largest of r, g and b; alpha is left out.
    constexpr float maxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t));
    }

    // Hue, saturation and value all in 0..1.
    static void RGBToHSV(Color c, float& h, float& s, float& v) {
        float mx = c.maxColorComponent();
        float mn = c.r < c.g ? c.r : c.g;
        mn = mn < c.b ? mn : c.b;
        float d = mx - mn;
        v = mx;
        // Black has mx 0, and the test avoids dividing by it.
        s = mx > 0 ? d / mx : 0;
        // Greys have no hue; 0 is given for them, and the divisions by d below are skipped.
        if (d <= 0) {
            h = 0;
            return;
        }
        // The exact comparisons hold because mx is a copy of one of the components. The largest
        // one picks the third of the colour circle, and the other two give the offset from its
        // middle, in sixths of a turn.
        if (mx == c.r) h = (c.g - c.b) / d;
        else if (mx == c.g) h = 2 + (c.b - c.r) / d;
        else h = 4 + (c.r - c.g) / d;
        h /= 6;
        // Hues between magenta and red come out negative: {1, 0, 1} gives -1 / 6, which wraps to
        // 0.833.
        if (h < 0) h += 1;
    }
    static Color HSVToRGB(float h, float s, float v) {
        // A NaN or infinite hue would make the cast to int below undefined.
        if (!std::isfinite(h)) h = 0;
        // Keeps the fraction of the turn, so any finite hue is accepted: -0.25 becomes 0.75, then
        // 4.5, which is sector 4 with f 0.5.
        h = (h - std::floor(h)) * 6;
        // A tiny negative hue can round up to a full 6 above; the remainder brings it back to
        // sector 0.
        int sector = static_cast<int>(h) % 6;
        float f = h - std::floor(h);
        // p is the lowest component, q the one falling across the sector and t the one rising.
        float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (sector) {
            case 0: return {v, t, p, 1};
            case 1: return {q, v, p, 1};
            case 2: return {p, v, t, 1};
            case 3: return {p, q, v, 1};
            case 4: return {t, p, v, 1};
            default: return {v, p, q, 1};
        }
    }
};

constexpr Color operator*(float s, Color c) { return c * s; }

// Byte colour; converting from Color clamps to 0..1 and rounds.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    constexpr bool operator==(const Color32&) const = default;

private:
    static std::uint8_t ToByte(float v) {
        if (!(v > 0)) return 0;  // also NaN
        if (v >= 1) return 255;
        // Rounds to nearest: 0.5 gives 127.5 and so 128. The tests above keep the value within the
        // byte range.
        return static_cast<std::uint8_t>(std::lround(v * 255.f));
    }
};

}  // namespace engine
