#pragma once
// SkeletonUtilityBone: ties a child object, named after a bone ("hip", "plecy_02"), to that
// bone of the SkeletonAnimation above it. Follow: after the skeletons move (late calls) the
// object takes the bone's world position and rotation. Override: on every skeleton update,
// after the animations and before world transforms, the bone takes the object's pose, so a
// moved object shows in the same frame. Disabled, it does neither.
#include <cstdint>
#include <string>

#include "engine/animation/bone_link.h"
#include "engine/object/behaviour.h"

namespace engine {

class SkeletonAnimation;

enum class BoneUtilityMode : uint8_t { Follow = 0, Override = 1 };

class SkeletonUtilityBone : public Behaviour {
public:
    std::string boneName;  // empty: the object's name
    BoneUtilityMode mode = BoneUtilityMode::Follow;
    bool position = true;
    bool rotation = true;
    bool keepZ = true;  // following leaves the object's z as it is

    // Looks the skeleton and bone up again (after a mode or name change, or a new skeleton).
    void Initialize();
    bool valid() const { return link_.bone() != nullptr; }
    const std::string& targetBoneName() const { return boneName.empty() ? name() : boneName; }

    template <class V> void Fields(V& v) {
        v("boneName", boneName);
        v("mode", mode);
        v("position", position);
        v("rotation", rotation);
        v("keepZ", keepZ);
    }

    void Awake() override;
    void OnEnable() override { Bind(); }
    void Update() override { Bind(); }
    void LateUpdate() override;

private:
    Bone* Bind();
    void Override(Skeleton& skeleton, Bone& bone);
    BoneLink link_;
    Ref<SkeletonAnimation> animation_;
};

}  // namespace engine
