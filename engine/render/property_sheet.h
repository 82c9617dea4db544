#pragma once
// Shader property values by id: what a material or a per-renderer property block holds.
// Floats and ints share one number (a shader sees both as floats), colours and vectors
// share four floats; textures are shared pointers.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace engine {

class Texture;

enum class PropertyKind { Number, Vector, Texture };

class PropertySheet {
public:
    void SetFloat(int id, float v) { Slot(id, PropertyKind::Number).number = v; }
    void SetVector(int id, Vector4 v) { Slot(id, PropertyKind::Vector).vector = v; }
    void SetColor(int id, Color c) { SetVector(id, Vector4(c)); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { Slot(id, PropertyKind::Texture).texture = std::move(t); }

    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(int id, PropertyKind kind) const {
        const Entry* e = Find(id);
        return e && e->kind == kind;
    }
    // Absent values read 0, a zero vector and no texture.
    float GetFloat(int id) const {
        const Entry* e = Find(id);
        return e && e->kind == PropertyKind::Number ? e->number : 0.f;
    }
    Vector4 GetVector(int id) const {
        const Entry* e = Find(id);
        return e && e->kind == PropertyKind::Vector ? e->vector : Vector4{};
    }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    std::shared_ptr<Texture> GetTexture(int id) const {
        const Entry* e = Find(id);
        return e && e->kind == PropertyKind::Texture ? e->texture : nullptr;
    }

    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    struct Entry {
        int id = 0;
        PropertyKind kind = PropertyKind::Number;
        float number = 0;
        Vector4 vector;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    const Entry* Find(int id) const {
        for (auto& e : entries_)
            if (e.id == id) return &e;
        return nullptr;
    }
    Entry& Slot(int id, PropertyKind kind) {
        for (auto& e : entries_)
            if (e.id == id) {
                e.kind = kind;
                return e;
            }
        Entry& e = entries_.emplace_back();
        e.id = id;
        e.kind = kind;
        return e;
    }
    std::vector<Entry> entries_;
};

}  // namespace engine
