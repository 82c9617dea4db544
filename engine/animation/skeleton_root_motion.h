#pragma once
// SkeletonRootMotion: on a SkeletonAnimation's object, takes the root bone's translation out
// of the lead track's pose and moves the object by it instead, on every update of the
// skeleton (off screen too). The delta is in skeleton space: the skeleton's flips and the
// object's rotation and scale turn it into world units.
#include "engine/animation/bone_link.h"
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"

namespace engine {

class SkeletonAnimation;

class SkeletonRootMotion : public Behaviour {
public:
    bool useY = false;   // vertical root motion moves the object too
    Vector2 scale{1, 1}; // multiplies the delta
    bool killY = false;  // vertical root translation is dropped: neither posed nor moved

    // The last delta applied, in world units.
    Vector2 lastDelta() const { return lastDelta_; }

    template <class V> void Fields(V& v) {
        v("useY", useY);
        v("scale", scale);
        v("killY", killY);
    }

    void Awake() override;
    void OnEnable() override { Bind(); }
    void Update() override { Bind(); }
    void OnDestroy() override;

private:
    void Bind();
    void Move(SkeletonAnimation& animation);
    BoneLink link_;
    Ref<SkeletonAnimation> animation_;
    int token_ = 0;
    Vector2 lastDelta_;
};

}  // namespace engine
