#pragma once
// PNG files from 8-bit RGBA pixels, for screenshots. The image data is zlib with stored
// (uncompressed) deflate blocks: bigger files, but no compressor to carry and nothing to
// get wrong; every PNG reader takes it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Rows top to bottom, 4 bytes per pixel (r, g, b, a). Empty for a size below 1 or a short
// pixel buffer.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// Writes through a temporary file renamed over the target; false (logged) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
