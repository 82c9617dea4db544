#pragma once
// RunningJump: the data of a running-jump ledge, read by the running-jump state of a child that
// stands at it.
#include "engine/animation/curve.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"

namespace tavlin {

class RunningJump : public engine::Behaviour {
public:
    // Landing colliders: the landing x is this object's x plus the x offset of the collider on
    // the side the child jumps toward.
    engine::Ref<engine::BoxCollider2D> leftCol;
    engine::Ref<engine::BoxCollider2D> rightCol;
    float speed = 5;           // horizontal speed of the jump
    float animationSpeed = 1;  // time scale of the child's animation during the jump
    engine::AnimationCurve curve;  // height over the covered fraction of the distance
    bool lockState = false;    // the jump cannot be interrupted before it lands

    template <class V> void Fields(V& v) {
        v("leftCol", leftCol);
        v("rightCol", rightCol);
        v("speed", speed);
        v("animationSpeed", animationSpeed);
        v("curve", curve);
        v("lockState", lockState);
    }
};

}  // namespace tavlin
