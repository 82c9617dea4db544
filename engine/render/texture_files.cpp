/*
 * Finds a picture by name, first in a cache and then in the data folder's textures, trying PNG
 * before BMP. Both decoders end in MakeTexture, which copies RGBA bytes into a new Texture2D and
 * flips the rows. The outcome is cached either way, so a failed name gives null without touching
 * the disk again until Clear.
 */
#include "engine/render/texture_files.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"
#include "engine/render/png_files.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
std::unordered_map<std::string, std::shared_ptr<Texture2D>>& TextureCache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture2D>> cache;
    return cache;
}

// Rows top to bottom; textures run from the bottom.
std::shared_ptr<Texture2D> MakeTexture(const std::string& name, int w, int h, const std::uint8_t* bytes, int pitch) {
    auto tex = Texture2D::Create(w, h);
    tex->SetName(name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, not by w * 4, because an SDL surface may pad its rows.
            const std::uint8_t* p = bytes + y * pitch + x * 4;
            // For a height of 3, source row 0 goes to y 2 and row 2 to y 0.
            tex->SetPixel(x, h - 1 - y, Color32{p[0], p[1], p[2], p[3]});
        }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> LoadPng(const std::string& name, const std::string& path) {
    auto bytes = Files::ReadAllBytes(path);  // logs why it cannot
    if (!bytes) return nullptr;
    std::string error;
    auto image = DecodePng(*bytes, error);
    if (!image) {
        Log::Warning(path + ": cannot read the picture: " + error);
        return nullptr;
    }
    // Decoded rows are taken as tightly packed, four bytes a pixel.
    return MakeTexture(name, image->width, image->height, image->pixels.data(), image->width * 4);
}

std::shared_ptr<Texture2D> LoadBmp(const std::string& name, const std::string& path) {
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) {
        Log::Warning(path + ": cannot read the picture: " + SDL_GetError());
        return nullptr;
    }
    // RGBA32 means red, green, blue, alpha in byte order on every platform, which is the order
    // MakeTexture reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        Log::Warning(path + ": cannot convert the picture: " + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(rgba);
    auto tex = MakeTexture(name, rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba);
    // The pixels have been copied into the texture by now, so the surface can go.
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture2D> Load(const std::string& name) {
    // A name that would leave the texture folder is refused (logged).
    auto joined = SafeJoinPath(Application::dataPath() + "/textures", name);
    if (!joined) return nullptr;
    const std::string& base = *joined;
    // The choice rests on the file being there: a PNG that fails to decode gives null, and the BMP
    // is not tried.
    if (Files::Exists(base + ".png")) return LoadPng(name, base + ".png");
    if (Files::Exists(base + ".bmp")) return LoadBmp(name, base + ".bmp");
    return nullptr;
}
}  // namespace

std::shared_ptr<Texture2D> TextureFiles::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& cache = TextureCache();
    std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto tex = Load(key);
    // A null is stored too, so a file added later is not noticed until the cache is cleared.
    cache.emplace(key, tex);
    return tex;
}

// Textures still held by others stay alive; the next Find of a name loads a separate copy.
void TextureFiles::Clear() { TextureCache().clear(); }

}  // namespace engine
