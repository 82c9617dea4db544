#include "engine/render/texture_files.h"

#include <SDL.h>

#include <filesystem>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
std::unordered_map<std::string, std::shared_ptr<Texture2D>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture2D>> cache;
    return cache;
}

std::shared_ptr<Texture2D> Load(const std::string& name) {
    std::string path = Application::dataPath() + "/textures/" + name + ".bmp";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) {
        Log::Warning(path + ": cannot read the picture: " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        Log::Warning(path + ": cannot convert the picture: " + SDL_GetError());
        return nullptr;
    }
    auto tex = Texture2D::Create(rgba->w, rgba->h);
    tex->SetName(name);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = bytes + y * rgba->pitch + x * 4;
            // Files run from the top; textures from the bottom.
            tex->SetPixel(x, rgba->h - 1 - y, Color32{p[0], p[1], p[2], p[3]});
        }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->Apply();
    return tex;
}
}  // namespace

std::shared_ptr<Texture2D> TextureFiles::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& cache = Cache();
    std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto tex = Load(key);
    cache.emplace(key, tex);
    return tex;
}

void TextureFiles::Clear() { Cache().clear(); }

}  // namespace engine
