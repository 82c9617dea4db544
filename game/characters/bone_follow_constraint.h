#pragma once
// BoneConstraint: a component whose work runs inside every update of the skeleton above it,
// after the animations and before world transforms, while it is enabled and the game plays.
// The arm and bone followers are kinds of it.
#include "engine/animation/bone_link.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/object/behaviour.h"

namespace tavlin {

class BoneConstraint : public engine::Behaviour {
public:
    void Awake() override {
        link_.SetHook([this](engine::Skeleton& s, engine::Bone&) {
            if (isActiveAndEnabled() && engine::Application::isPlaying()) ConstraintUpdate(s);
        });
        Bind();
    }
    void OnEnable() override { Bind(); }
    void Update() override { Bind(); }

protected:
    virtual void ConstraintUpdate(engine::Skeleton& skeleton) = 0;

private:
    // The root bone stands for the whole skeleton; the link re-hooks a re-initialised one.
    void Bind() { link_.Bind(GetComponentInParent<engine::SkeletonAnimation>(), {}, "BoneConstraint", *this); }
    engine::BoneLink link_;
};

}  // namespace tavlin
