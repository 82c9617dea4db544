#pragma once
// Textures the game makes or names: plain textures with pixels it can set, and render
// textures that cameras draw into. Headless nothing is uploaded; the pixels are state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture {
public:
    virtual ~Texture() = default;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture() = default;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

// A texture with pixels in memory. SetPixel(s) change the copy the game sees; Apply marks
// them as the ones to draw (the window reads `version` to know when to upload again).
class Texture2D : public Texture {
public:
    // Sizes below 1 are taken as 1; the pixels start transparent black.
    Texture2D(int width, int height);
    static std::shared_ptr<Texture2D> Create(int width, int height) { return std::make_shared<Texture2D>(width, height); }

    // Out-of-range coordinates wrap or clamp by wrapMode, as a sampler would.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Row by row from the bottom left; a list of the wrong length is refused (false, logged).
    bool SetPixels(const std::vector<Color>& pixels);
    std::vector<Color> GetPixels() const;
    // Resizes, dropping the pixels.
    void Reinitialize(int width, int height);
    void Apply() { ++version_; }
    uint32_t version() const { return version_; }

private:
    int Index(int x, int y) const;
    std::vector<Color32> pixels_;
    uint32_t version_ = 0;
};

// A texture cameras draw into. Create and Release make and drop the (logical) surface;
// a size change releases it so the next use makes it again at the new size.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);
    static std::shared_ptr<RenderTexture> Make(int width, int height, int depth = 24) {
        return std::make_shared<RenderTexture>(width, height, depth);
    }

    bool Create();
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }
    // Sizes below 1 are refused (false, logged) and the texture stays as it was.
    bool Resize(int width, int height);
    int depth() const { return depth_; }

private:
    int depth_ = 24;
    bool created_ = false;
};

}  // namespace engine
