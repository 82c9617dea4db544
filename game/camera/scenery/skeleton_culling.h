#pragma once
// Off-camera skeleton culling: a skeleton's animation component is switched off while its
// renderers are out of every camera's view and on again when they come into view. The mesh
// renderer stays on, so visibility goes on being reported. A character drawn in several pieces
// (OutOfCameraSeparatedSkeletonAnimationDisable) animates all of them while any piece is seen.
// Nothing runs per frame: only the engine's visibility notices.
#include <vector>

#include "engine/core/event.h"
#include "engine/object/behaviour.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/object/ref.h"

namespace tavlin {

class OutOfCameraSeparatedSkeletonAnimationDisable;

// One piece of a character as its manager sees it.
class IOutOfCameraPart {
public:
    virtual ~IOutOfCameraPart() = default;
    virtual OutOfCameraSeparatedSkeletonAnimationDisable* parentSkeleton() const = 0;
    virtual void parentSkeleton(OutOfCameraSeparatedSkeletonAnimationDisable* parent) = 0;
    virtual bool visible() const = 0;
    virtual engine::SkeletonAnimation* skeletonAnimation() const = 0;

    engine::Event<> onBecameVisible;
    engine::Event<> onBecameInvisible;
};

// A piece without a skeleton of its own: it only reports whether it is seen.
class OutOfCameraPart : public engine::Behaviour, public IOutOfCameraPart {
public:
    OutOfCameraSeparatedSkeletonAnimationDisable* parentSkeleton() const override { return parent_.get(); }
    void parentSkeleton(OutOfCameraSeparatedSkeletonAnimationDisable* parent) override;
    bool visible() const override { return visible_; }
    engine::SkeletonAnimation* skeletonAnimation() const override { return nullptr; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    engine::Ref<OutOfCameraSeparatedSkeletonAnimationDisable> parent_;
    bool visible_ = false;
};

// One skeleton, switched by its own visibility unless a separated character manages it.
class OutOfCameraSkeletonAnimationDisable : public engine::Behaviour, public IOutOfCameraPart {
public:
    OutOfCameraSeparatedSkeletonAnimationDisable* parentSkeleton() const override { return parent_.get(); }
    void parentSkeleton(OutOfCameraSeparatedSkeletonAnimationDisable* parent) override;
    bool visible() const override { return visible_; }
    engine::SkeletonAnimation* skeletonAnimation() const override { return skeleton_.get(); }

    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    engine::Ref<OutOfCameraSeparatedSkeletonAnimationDisable> parent_;
    bool visible_ = false;
};

class OutOfCameraSeparatedSkeletonAnimationDisable : public engine::Behaviour {
public:
    std::vector<engine::Ref<OutOfCameraSkeletonAnimationDisable>> otherSkeletons;
    std::vector<engine::Ref<OutOfCameraPart>> otherOutOfCameraParts;
    std::vector<IOutOfCameraPart*> parts;  // gathered at creation; pieces are checked alive before use
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    template <class V> void Fields(V& v) {
        v("otherSkeletons", otherSkeletons);
        v("otherOutOfCameraParts", otherOutOfCameraParts);
    }

    void Awake() override;
    void OnDestroy() override;

    void PartBecameVisible();
    void PartBecameInvisible();

private:
    struct Subscription {
        engine::Ref<engine::Component> piece;
        IOutOfCameraPart* part;
        engine::Event<>::Token visible, invisible;
    };
    void Gather(IOutOfCameraPart* part);
    void SetAll(bool on);

    std::vector<Subscription> subscriptions_;
};

// Gives a mesh renderer without authored bounds the box around the skeleton's pose at
// creation, so a skeleton switched off before it ever moved can still come into view.
void KeepSetupPoseBounds(engine::SkeletonAnimation& skeleton);

}  // namespace tavlin
