/*
 * Converts between RGBA buffers and PNG bytes in memory with libpng's simplified API. Both
 * directions check the size against kMaxPngSide before allocating their result. WritePng encodes
 * first and goes to the disk only if that gave bytes, so an empty result is how it learns of a
 * failed encode.
 */
#include "engine/render/png_files.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width < 1 || height < 1 || width > kMaxPngSide || height > kMaxPngSide) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (rgba.size() < row * static_cast<std::size_t>(height)) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass only measures; the second fills a buffer of that size, and resize then sets
    // it to the bytes written.
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), static_cast<png_int_32>(row), nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), static_cast<png_int_32>(row), nullptr))
        return {};
    out.resize(size);
    return out;
}

std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> file, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Releases libpng's read state on every return, including the size refusal between begin and
    // finish.
    std::unique_ptr<png_image, void (*)(png_imagep)> guard(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        error = image.message;
        return std::nullopt;
    }
    // Checked from the header before the pixel buffer is made, which caps it at 16384 * 16384 * 4
    // bytes, 1 GiB.
    if (image.width < 1 || image.height < 1 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        error = "picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " pixels (at most " + std::to_string(kMaxPngSide) + " on a side)";
        return std::nullopt;
    }
    // Begin filled in the file's own format; overriding it makes finish convert to RGBA.
    // PNG_IMAGE_SIZE reads it too, so this must come before the resize.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = image.message;
        return std::nullopt;
    }
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) {
        Log::Error(path + ": no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        return false;
    }
    return Files::WriteAllBytes(path, png);
}

}  // namespace engine
