#pragma once
// Pictures for sprites from the data folder: <data>/textures/<name>.png (or .bmp), read once and
// kept (a missing file is remembered too, so it is looked for only once).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

class TextureFiles {
public:
    // Null when there is no such file or it cannot be read (logged once).
    static std::shared_ptr<Texture2D> Find(std::string_view name);
    static void Clear();
};

}  // namespace engine
