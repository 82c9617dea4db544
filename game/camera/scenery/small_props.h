#pragma once
// Small scenery props: a mirrored skeleton, an animator that starts after a random delay (so
// looping props of one kind run out of step), a line drawn between two points, and a holder of
// two background objects.
#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/line_renderer.h"

namespace tavlin {

class RevertAnim : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;

    template <class V> void Fields(V& v) { v("skeletonAnim", skeletonAnim); }

    void Start() override;
};

class randomAnimatorStart : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    float max = 1;  // longest delay, seconds

    template <class V> void Fields(V& v) {
        v("anim", anim);
        v("max", max);
    }

    void Start() override;
};

class LineDrawer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointA, pointB;
    float zValue = 0;
    std::string layerName = "ChatBubbles";
    engine::Ref<engine::LineRenderer> lineRend;
    std::array<engine::Vector3, 2> points{};

    template <class V> void Fields(V& v) {
        v("pointA", pointA);
        v("pointB", pointB);
        v("zValue", zValue);
        v("layerName", layerName);
    }

    void Start() override;
    void Update() override;
};

// Two background objects that other scenery refers to; no behaviour of its own.
class BackgroundFish : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bgA, bgB;

    template <class V> void Fields(V& v) {
        v("bgA", bgA);
        v("bgB", bgB);
    }
};

}  // namespace tavlin
