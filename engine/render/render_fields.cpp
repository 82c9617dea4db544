/*
 * Converts sprite and material fields to and from JSON. Each reader accepts null, a string or an
 * object, and returns false on a bad value without touching the caller's pointer, since the new
 * asset is built in a local and moved over at the end. The writers use the same keys as the
 * readers, and write null for an empty pointer.
 */
#include "engine/render/render_fields.h"

#include "engine/io/json.h"
#include "engine/object/object_pool.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"

namespace engine {
using namespace std::string_view_literals;

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<Sprite>& sprite) {
    if (j.is_null()) {
        sprite = nullptr;
        return true;
    }
    if (j.is_string()) {
        // A string goes through the sprite lookup; the object form below builds a separate sprite
        // and does not register it here.
        sprite = SpriteAssets::FindOrPlaceholder(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) return false;
    auto s = std::allocate_shared<Sprite>(ObjectPool::Allocator<Sprite>());
    // A key that is absent keeps the Sprite default; one of the wrong type fails the whole read.
    if (auto it = j.find("name"sv); it != j.end()) {
        if (!it->is_string()) return false;
        s->name = it->get<std::string>();
    }
    if (auto it = j.find("texture"sv); it != j.end()) {
        if (!it->is_string()) return false;
        s->textureName = it->get<std::string>();
    }
    if (auto it = j.find("rect"sv); it != j.end() && !ReadFieldValue(*it, s->rect)) return false;
    if (auto it = j.find("pivot"sv); it != j.end() && !ReadFieldValue(*it, s->pivot)) return false;
    if (auto it = j.find("pixelsPerUnit"sv); it != j.end()) {
        auto n = JsonFloat(*it);
        if (!n) return false;
        s->pixelsPerUnit = *n;
    }
    sprite = std::move(s);
    return true;
}

nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return nullptr;
    // A known sprite goes by name, so a copy shares it.
    if (SpriteAssets::IsRegistered(sprite.get())) return sprite->name;
    // An unregistered sprite cannot be found by its name, so its full description is written.
    nlohmann::ordered_json j;
    j["name"] = sprite->name;
    j["texture"] = sprite->textureName;
    j["rect"] = WriteFieldValue(sprite->rect);
    j["pivot"] = WriteFieldValue(sprite->pivot);
    j["pixelsPerUnit"] = sprite->pixelsPerUnit;
    return j;
}

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<Material>& material) {
    if (j.is_null()) {
        material = nullptr;
        return true;
    }
    if (j.is_string()) {
        // The string is a shader name here, not the name of a material.
        material = Material::Create(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) return false;
    auto shader = j.find("shader");
    if (shader == j.end() || !shader->is_string()) return false;
    // Check every value before making anything, so a bad entry leaves the field as it was.
    auto group = [&](const char* key, auto&& check) {
        // A missing section is fine, but one that is not an object fails the read.
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_object()) return false;
        for (auto& [name, value] : it->items())
            if (!check(name, value)) return false;
        return true;
    };
    auto m = Material::Create(shader->get<std::string>());
    // Unlike the values below, a name that is not a string is ignored.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) m->SetName(it->get<std::string>());
    // The checks also store each value as they go, so a late failure leaves m half filled; m is
    // then dropped and material keeps its old value.
    bool ok = group("floats",
                    [&](const std::string& name, const nlohmann::ordered_json& v) {
                        auto n = JsonFloat(v);
                        if (!n) return false;
                        m->SetFloat(name, *n);
                        return true;
                    }) &&
              group("colors",
                    [&](const std::string& name, const nlohmann::ordered_json& v) {
                        Color c;
                        if (!ReadFieldValue(v, c)) return false;
                        m->SetColor(name, c);
                        return true;
                    }) &&
              group("vectors", [&](const std::string& name, const nlohmann::ordered_json& v) {
                  Vector4 vec;
                  if (!ReadFieldValue(v, vec)) return false;
                  m->SetVector(name, vec);
                  return true;
              });
    if (!ok) return false;
    material = std::move(m);
    return true;
}

nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<Material>& material) {
    if (!material) return nullptr;
    nlohmann::ordered_json j;
    j["name"] = material->name();
    j["shader"] = material->shader()->name();
    // Made as objects because a default json value is null, which the reader's group refuses: a
    // material without floats must write an empty object.
    nlohmann::ordered_json floats = nlohmann::ordered_json::object(), vectors = nlohmann::ordered_json::object();
    for (auto& e : material->values().entries()) {
        const std::string& name = Shader::PropertyName(e.id);
        // PropertySheet holds colours as vectors, so a value read from "colors" is written under
        // "vectors" and fills the same kind of slot when read back. Textures have no section in
        // this format and are left out.
        if (e.kind == PropertyKind::Number) floats[name] = e.number;
        else if (e.kind == PropertyKind::Vector) vectors[name] = WriteFieldValue(e.vector);
    }
    j["floats"] = floats;
    j["vectors"] = vectors;
    return j;
}

}  // namespace engine
