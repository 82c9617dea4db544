#pragma once
// BoneFollower: puts its object on a bone of a SkeletonAnimation after the skeletons have
// moved (late calls), for markers and props that ride a character. Disabling it stops the
// following; Initialize() looks the animation and bone up again (after SetBone or a new
// skeleton).
#include <string>

#include "engine/animation/bone_link.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {

class SkeletonAnimation;

class BoneFollower : public Behaviour {
public:
    Ref<SkeletonAnimation> skeletonAnimation;  // none: the nearest one in the parents
    std::string boneName = "root";
    bool followPosition = true;
    bool followRotation = true;
    bool keepZ = true;  // the object keeps its own z

    // Follows another bone (of another skeleton, when given), from now on.
    void SetBone(const std::string& name, SkeletonAnimation* animation = nullptr);
    void Initialize();
    // Whether a bone is bound and followed.
    bool valid() const { return link_.bone() != nullptr; }

    template <class V> void Fields(V& v) {
        v("skeletonAnimation", skeletonAnimation);
        v("boneName", boneName);
        v("followPosition", followPosition);
        v("followRotation", followRotation);
        v("keepZ", keepZ);
    }

    void Awake() override { Initialize(); }
    void LateUpdate() override;

private:
    SkeletonAnimation* Animation() const;
    BoneLink link_;
};

}  // namespace engine
