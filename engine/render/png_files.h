#pragma once
// PNG pictures through libpng: screenshots out, textures in. Pixels are 8-bit RGBA, rows top
// to bottom, 4 bytes per pixel.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Compressed PNG; empty for a size below 1 or a short pixel buffer.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// Any PNG libpng reads (palette, grey, 16-bit, interlaced) as RGBA; nullopt (error set)
// for a damaged file or one larger than kMaxPngSide on a side.
inline constexpr int kMaxPngSide = 16384;
std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> file, std::string& error);

// Writes through the atomic-files helper; false (logged) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
