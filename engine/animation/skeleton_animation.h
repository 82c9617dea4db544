#pragma once
// SkeletonAnimation: a skeleton and its animation state on a game object. It loads its data
// when created (Initialize), shows the starting animation, and advances in the animation
// phase on scaled time × timeScale, unless disabled (frozen) or in manual update, where the
// owner calls Update(dt) itself. With updateWhenInvisible off, an update while the object's
// MeshRenderer is not visible advances time and notifications but leaves the pose; the pose
// catches up when the renderer becomes visible. Each pose gives the MeshRenderer the box around
// the regions shown. A stepper (the game's update manager) may take
// over the stepping from the animation phase; it hears when the component is enabled,
// disabled and destroyed, and calls Step(dt).
#include <memory>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/core/event.h"
#include "engine/object/component.h"

namespace engine {

class SkeletonAnimation;

// Steps skeletons from outside the animation phase (the game's update manager with its gate).
class SkeletonStepper {
public:
    virtual ~SkeletonStepper() = default;
    virtual void OnSkeletonEnabled(SkeletonAnimation& skeleton) = 0;
    virtual void OnSkeletonDisabled(SkeletonAnimation& skeleton) = 0;
    // The stepper is dropped right after this call.
    virtual void OnSkeletonDestroyed(SkeletonAnimation& skeleton) = 0;
};

class SkeletonAnimation : public Component {
public:
    // Builds the skeleton and state from skeletonDataAsset; again only with overwrite. A file
    // that does not load leaves no state (logged).
    void Initialize(bool overwrite = false);
    // The drones wait for this.
    bool valid() const { return state_ != nullptr; }

    Skeleton* skeleton() const { return skeleton_.get(); }
    // Lets bone helpers tell a re-initialised skeleton from the one they hooked.
    std::weak_ptr<Skeleton> skeletonHandle() const { return skeleton_; }
    AnimationState* state() const { return state_.get(); }

    // Advances by dt × timeScale, poses the bones (constraint hooks included) and world
    // transforms. Manual owners call it; the animation phase calls it for the others.
    void Update(float dt);
    // Poses from the current state at once, without advancing, visible or not.
    void RefreshPose();
    // Raised after every Update, posed or not (root motion moves the object even off screen).
    Event<SkeletonAnimation&> onUpdated;

    // Hands the stepping to `stepper` (null gives it back to the animation phase). An enabled
    // component tells the new stepper at once; the old one hears nothing more.
    void SetStepper(SkeletonStepper* stepper);
    SkeletonStepper* stepper() const { return stepper_; }
    // The stepper's step: Update(dt) unless the owner updates by hand (manualUpdate).
    void Step(float dt) {
        if (!manualUpdate) Update(dt);
    }

    // Authored values (scene "fields").
    std::string skeletonDataAsset;  // data file, relative to the data folder ("skeletons/child")
    std::string initialSkinName;    // empty: the data's default skin
    std::string AnimationName;      // starting animation on track 0, empty for none
    bool loop = false;              // the starting animation loops
    float timeScale = 1;            // multiplies scaled time for this skeleton
    bool initialFlipX = false;
    bool initialFlipY = false;
    bool manualUpdate = false;      // the owner calls Update(dt); the animation phase leaves it
    bool updateWhenInvisible = true;  // false: no pose work while the MeshRenderer is unseen

    template <class V>
    void Fields(V& v) {
        v("skeletonDataAsset", skeletonDataAsset);
        v("initialSkinName", initialSkinName);
        v("AnimationName", AnimationName);
        v("loop", loop);
        v("timeScale", timeScale);
        v("initialFlipX", initialFlipX);
        v("initialFlipY", initialFlipY);
        v("manualUpdate", manualUpdate);
        v("updateWhenInvisible", updateWhenInvisible);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBecameVisible() override;

private:
    bool Culled() const;
    void Pose();

    // Shared so that an update in progress keeps them while a handler re-initialises.
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    SkeletonStepper* stepper_ = nullptr;
};

}  // namespace engine
