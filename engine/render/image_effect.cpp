/*
 * Stores an effect's settings as two parallel lists, a name and its value sharing an index, and
 * searches them in order. GetImageEffectChain collects the effects that apply from a camera's
 * object.
 */
#include "engine/render/image_effect.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace engine {

void ImageEffect::SetSetting(std::string_view name, float value) {
    // Fields visits the two lists separately, so their lengths may differ; names without a value
    // get 0 before the index is used.
    values_.resize(names_.size());
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) {
            values_[i] = value;
            return;
        }
    names_.emplace_back(name);
    values_.push_back(value);
}

float ImageEffect::GetSetting(std::string_view name, float fallback) const {
    for (size_t i = 0; i < names_.size() && i < values_.size(); ++i)
        if (names_[i] == name) return values_[i];
    return fallback;
}

bool ImageEffect::HasSetting(std::string_view name) const {
    for (size_t i = 0; i < names_.size() && i < values_.size(); ++i)
        if (names_[i] == name) return true;
    return false;
}

void GetImageEffectChain(const Camera& camera, std::vector<ImageEffect*>& out) {
    out.clear();
    // The pointers are borrowed: the components still belong to the object.
    for (auto& c : camera.gameObject()->components())
        if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && !e->IsDestroyed() && e->applies()) out.push_back(e);
}

}  // namespace engine
