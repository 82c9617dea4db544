/*
 * Keeps the edges of the view inside up to four limits, on two paths. AdjustDelta corrects each
 * step: it works out the new position, pulls it back inside, optionally softens the stop through
 * Elastic, and returns the result as a step again. OverrideSize cuts a zoom that would show more
 * than the space between two opposite limits. Both read the limits in force at the time of the
 * call, so a limit animated through side() takes effect on the next step.
 */
#include "game/camera/follow/pelvorn_numeric_boundaries.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornNumericBoundaries::Awake() {
    BasePelvorn::Awake();
    if (!hasCamera()) return;
    pelvorn->AddPositionDeltaChanger(this, this);
    pelvorn->AddSizeOverrider(this, this);
}

// The members are references into this object, so writing through the result changes the real
// limit, and the result must not outlive the object.
PelvornNumericBoundaries::Side PelvornNumericBoundaries::side(BoundarySide s) {
    switch (s) {
        case BoundarySide::Top: return {UseTopBoundary, TopBoundary, TargetTopBoundary, TopBoundaryAnimRoutine};
        case BoundarySide::Bottom:
            return {UseBottomBoundary, BottomBoundary, TargetBottomBoundary, BottomBoundaryAnimRoutine};
        case BoundarySide::Left: return {UseLeftBoundary, LeftBoundary, TargetLeftBoundary, LeftBoundaryAnimRoutine};
        default: return {UseRightBoundary, RightBoundary, TargetRightBoundary, RightBoundaryAnimRoutine};
    }
}

engine::Vector2 PelvornNumericBoundaries::Clamp(engine::Vector2 p, engine::Vector2 size) const {
    // Left is tested before right and wins when the view is wider than the space: with limits -10
    // and 10, a width of 24 and p.x 0, the left edge at -12 moves p.x to 2 and the right side is
    // not looked at.
    if (UseLeftBoundary && p.x - size.x / 2 < LeftBoundary) p.x = LeftBoundary + size.x / 2;
    else if (UseRightBoundary && p.x + size.x / 2 > RightBoundary) p.x = RightBoundary - size.x / 2;
    if (UseBottomBoundary && p.y - size.y / 2 < BottomBoundary) p.y = BottomBoundary + size.y / 2;
    else if (UseTopBoundary && p.y + size.y / 2 > TopBoundary) p.y = TopBoundary - size.y / 2;
    return p;
}

float PelvornNumericBoundaries::Elastic(float value, float local, bool bounded, bool atHigh, float low, float high,
                                        float& duration, float elasticDuration, float elasticSize, float dt) const {
    // The timer runs back down while the camera is free, so a short release does not restart the
    // easing from the beginning.
    if (!bounded) {
        duration = std::max(0.f, duration - dt);
        return value;
    }
    duration = std::min(duration + dt, elasticDuration);
    // A duration of zero gives the hard limit at once and avoids dividing by zero.
    const float t = elasticDuration <= 0 ? 1.f : duration / elasticDuration;
    // The easing starts from where the camera is, but at most elasticSize past the limit: with
    // high 10 and size 2, a camera at 11 starts from 11 and one at 13 from 12. At t = 1 the result
    // is 10.
    if (atHigh) return Utils::EaseFromTo(std::min(high + elasticSize, local), high, t, ElasticityEaseType);
    return Utils::EaseFromTo(std::max(low - elasticSize, local), low, t, ElasticityEaseType);
}

engine::Vector3 PelvornNumericBoundaries::AdjustDelta(float dt, engine::Vector3 delta) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !UseNumericBoundaries || !camera) return delta;
    // Cleared on each step, so the flags tell what this step ran into; Elastic relies on them
    // further down.
    IsCameraPositionHorizontallyBounded = IsCameraPositionVerticallyBounded = false;
    camera->IsCameraPositionLeftBounded = camera->IsCameraPositionRightBounded = false;
    camera->IsCameraPositionTopBounded = camera->IsCameraPositionBottomBounded = false;

    // The test keeps a 16:9 box in view whatever the screen's shape.
    constexpr float kAspect = 1.7777778f;
    // A view of 24 by 9 is tested as 16 by 9, and one of 16 by 12 also as 16 by 9. A height of
    // zero skips the divisions.
    const engine::Vector2 view = camera->ScreenSizeInWorldCoordinates();
    float w = view.x, h = view.y;
    if (h > 0 && w / h > kAspect) w = h * kAspect;
    else if (h > 0 && w / h < kAspect) h = w / kAspect;

    const engine::Vector3 local = camera->LocalPosition();
    const float localH = axis.H(local), localV = axis.V(local);
    float newH = localH + axis.H(delta);
    // With the limit at -10 and w 16, a step to -3 would put the edge at -11, so newH becomes -2.
    if (UseLeftBoundary && newH - w / 2 < LeftBoundary) {
        newH = LeftBoundary + w / 2;
        IsCameraPositionHorizontallyBounded = camera->IsCameraPositionLeftBounded = true;
    } else if (UseRightBoundary && newH + w / 2 > RightBoundary) {
        newH = RightBoundary - w / 2;
        IsCameraPositionHorizontallyBounded = camera->IsCameraPositionRightBounded = true;
    }
    float newV = localV + axis.V(delta);
    if (UseBottomBoundary && newV - h / 2 < BottomBoundary) {
        newV = BottomBoundary + h / 2;
        IsCameraPositionVerticallyBounded = camera->IsCameraPositionBottomBounded = true;
    } else if (UseTopBoundary && newV + h / 2 > TopBoundary) {
        newV = TopBoundary - h / 2;
        IsCameraPositionVerticallyBounded = camera->IsCameraPositionTopBounded = true;
    }
    // Called for unbounded axes too, since that is when their timers wind down.
    if (UseElasticBoundaries) {
        newH = Elastic(newH, localH, IsCameraPositionHorizontallyBounded, camera->IsCameraPositionRightBounded,
                       LeftBoundary + w / 2, RightBoundary - w / 2, _horizontallyBoundedDuration,
                       HorizontalElasticityDuration, HorizontalElasticitySize, dt);
        newV = Elastic(newV, localV, IsCameraPositionVerticallyBounded, camera->IsCameraPositionTopBounded,
                       BottomBoundary + h / 2, TopBoundary - h / 2, _verticallyBoundedDuration,
                       VerticalElasticityDuration, VerticalElasticitySize, dt);
    }
    return axis.VectorHV(newH - localH, newV - localV);
}

float PelvornNumericBoundaries::OverrideSize(float, float size) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !UseNumericBoundaries || !camera || !camera->GameCamera) return size;
    const float aspect = camera->GameCamera->aspect();
    const float bw = RightBoundary - LeftBoundary, bh = TopBoundary - BottomBoundary;
    // size is half the view's height, so the width is 2 * size * aspect. With limits -10 and 10
    // and aspect 2, a size of 6 would show 24 units and is cut to 5, which shows exactly 20.
    if (UseLeftBoundary && UseRightBoundary && aspect > 0 && 2 * size * aspect > bw) return bw / aspect / 2;
    if (UseTopBoundary && UseBottomBoundary && 2 * size > bh) return bh / 2;
    return size;
}

}  // namespace tavlin
