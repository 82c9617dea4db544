#pragma once
// Full-screen effects after a camera: each ImageEffect on the camera's object takes the
// picture so far and gives the next one through its material (source to destination,
// repeat wrap). A disabled effect, or one without a material, passes the picture through.
// Effects keep their named settings (flags and floats such as "intensity") as state; the
// window does not draw them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/render/material.h"

namespace engine {

class Camera;

class ImageEffect : public Behaviour {
public:
    std::shared_ptr<Material> material;

    void SetSetting(std::string_view name, float value);
    // The fallback when the setting was never set.
    float GetSetting(std::string_view name, float fallback = 0) const;
    void SetFlag(std::string_view name, bool on) { SetSetting(name, on ? 1.f : 0.f); }
    bool GetFlag(std::string_view name) const { return GetSetting(name) != 0; }
    bool HasSetting(std::string_view name) const;

    // Enabled, active and with a material: it changes the picture.
    bool applies() const { return isActiveAndEnabled() && material != nullptr; }

    template <class V> void Fields(V& v) {
        v("material", material);
        v("settingNames", names_);
        v("settingValues", values_);
    }

private:
    std::vector<std::string> names_;
    std::vector<float> values_;
};

// The effects after a camera that change its picture, in component order.
void GetImageEffectChain(const Camera& camera, std::vector<ImageEffect*>& out);

}  // namespace engine
