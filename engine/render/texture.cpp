/*
 * Stores texture pixels in one row-by-row array and tracks the size and logical surface of render
 * textures. Pixel reads and writes share Index, which brings each coordinate into range by the
 * wrap mode before forming the array position. Writing pixels leaves the version as it is; Apply
 * raises it.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
    int m = v % size;
    // The remainder takes the sign of v in C++: with size 4, -1 gives -1, and adding 4 makes it 3,
    // the last pixel.
    if (m < 0) m += size;
    if (mode == TextureWrapMode::Mirror && ((v < 0 ? -v - 1 : v) / size) % 2 == 1) m = size - 1 - m;
    return m;
}
}  // namespace

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
    // A size of at least 1 keeps Wrap from dividing by zero and gives Clamp a valid range.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
}

int Texture2D::Index(int x, int y) const {
    return Wrap(y, height_, wrapMode) * width_ + Wrap(x, width_, wrapMode);
}

Color Texture2D::GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }

void Texture2D::SetPixel(int x, int y, Color c) { pixels_[Index(x, y)] = Color32(c); }

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // Checked before anything is written, so a refused list leaves the old pixels whole.
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture2D " + name_ + ": SetPixels got " + std::to_string(pixels.size()) + " pixels for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32(pixels[i]);
    return true;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (auto p : pixels_) out.push_back(p);
    return out;
}

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

bool RenderTexture::Resize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("RenderTexture " + name_ + ": cannot resize to " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    // The same size keeps the surface; a new one drops it, and IsCreated stays false until Create
    // is called.
    if (width == width_ && height == height_) return true;
    created_ = false;
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace engine
