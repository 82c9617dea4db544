#pragma once
// BoneRotationClamp: keeps a bone's local rotation within [min, max] degrees on every update
// of the SkeletonAnimation on its object (or above it), after the animations and before
// world transforms. The rotation is taken in (-180, 180] first.
#include <string>

#include "engine/animation/bone_link.h"
#include "engine/object/behaviour.h"

namespace engine {

class SkeletonAnimation;

class BoneRotationClamp : public Behaviour {
public:
    std::string boneName;  // empty: the root bone
    float min = -180;
    float max = 180;

    // Looks the skeleton and bone up again.
    void Initialize();
    bool valid() const { return link_.bone() != nullptr; }

    // The clamped angle; bounds given the wrong way round are swapped.
    static float Clamp(float degrees, float min, float max);

    template <class V> void Fields(V& v) {
        v("boneName", boneName);
        v("min", min);
        v("max", max);
    }

    void Awake() override;
    void OnEnable() override { Bind(); }
    void Update() override { Bind(); }

private:
    void Bind();
    BoneLink link_;
};

}  // namespace engine
