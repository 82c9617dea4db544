#pragma once
// SkeletonGraphic: a skeleton drawn as a UI element on a canvas (menu characters). It loads
// its data when created, plays its starting animation on track 0 (looping unless told not
// to) and advances in the animation phase on scaled time × timeScale; disabled, it freezes.
#include <memory>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    // Builds the skeleton and state from skeletonDataAsset; again only with overwrite.
    void Initialize(bool overwrite = false);
    bool valid() const { return state_ != nullptr; }

    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    // Advances by dt × timeScale and poses the bones (the animation phase calls it, not the
    // per-frame Update, which stays visible).
    using Graphic::Update;
    void Update(float dt);

    std::string skeletonDataAsset;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;

    template <class V> void Fields(V& v) {
        v("skeletonDataAsset", skeletonDataAsset);
        v("initialSkinName", initialSkinName);
        v("startingAnimation", startingAnimation);
        v("startingLoop", startingLoop);
        v("timeScale", timeScale);
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    void Awake() override;

private:
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
};

}  // namespace engine
