/*
 * Runs three independent props. One mirrors a skeleton once at start, one enables an animator
 * after a random delay, and one copies two transforms into a line renderer every frame.
 */
#include "game/camera/scenery/small_props.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/render/line_renderer.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void RevertAnim::Start() {
    engine::SkeletonAnimation* s = skeletonAnim.get();
    // Taking the absolute value first makes the result the same whatever the sign was: 1 and -1
    // both become -1.
    if (s && s->skeleton()) s->skeleton()->ScaleX = -std::fabs(s->skeleton()->ScaleX);
}

void randomAnimatorStart::Start() {
    const float delay = engine::Random::Range(0.f, max);
    // The lambda captures nothing and takes parameters, which are copied into the coroutine;
    // captures would be lost with the temporary lambda while the routine is still waiting.
    StartRoutine([](engine::Ref<engine::Animator> animator, float seconds) -> engine::Routine {
        while (!ReadinessGate::gameplayReady()) co_await engine::WaitForEndOfFrame{};
        co_await engine::WaitForSeconds{seconds};
        while (!ReadinessGate::gameplayReady()) co_await engine::WaitForNextFrame{};
        if (animator) animator->SetEnabled(true);
    }(anim, delay));
}

void LineDrawer::Start() {
    lineRend = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lineRend.get()) {
        line->SetSortingLayerName(layerName);
        line->SetPositionCount(2);
    }
}

void LineDrawer::Update() {
    engine::LineRenderer* line = lineRend.get();
    if (!line || !pointA || !pointB) return;
    points[0] = pointA->position();
    points[1] = pointB->position();
    // Both ends get the same depth, so the line stays flat whatever the z of its points.
    points[0].z = points[1].z = zValue;
    line->SetPosition(0, points[0]);
    line->SetPosition(1, points[1]);
}

}  // namespace tavlin
