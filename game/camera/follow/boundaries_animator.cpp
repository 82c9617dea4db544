/*
 * Plans where each of the four camera limits should go and runs one routine for each side that
 * needs it. Transition takes the plans from PlanFor, then starts the routines on the numeric
 * boundaries component with a shared duration. A routine starts from the view's present edge,
 * records its goal as the side's target and counts time in step with the camera's own update. The
 * animator's flag lets the first routine to finish raise the finished event for the whole
 * transition.
 */
#include "game/camera/follow/boundaries_animator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "game/camera/pelvorn.h"

namespace tavlin {
namespace {

constexpr BoundarySide kBoundarySides[] = {BoundarySide::Top, BoundarySide::Bottom, BoundarySide::Left,
                                          BoundarySide::Right};

BoundarySide BoundaryOpposite(BoundarySide s) {
    switch (s) {
        case BoundarySide::Top: return BoundarySide::Bottom;
        case BoundarySide::Bottom: return BoundarySide::Top;
        case BoundarySide::Left: return BoundarySide::Right;
        default: return BoundarySide::Left;
    }
}
bool BoundaryIsHorizontal(BoundarySide s) { return s == BoundarySide::Left || s == BoundarySide::Right; }
bool BoundaryIsLow(BoundarySide s) { return s == BoundarySide::Left || s == BoundarySide::Bottom; }

// The view's present edge on that side.
float BoundaryViewEdge(const Pelvorn& camera, BoundarySide s) {
    const AxisMap& axis = camera.axisMap();
    const engine::Vector3 local = camera.LocalPosition();
    const engine::Vector2 view = camera.ScreenSizeInWorldCoordinates();
    const float centre = BoundaryIsHorizontal(s) ? axis.H(local) : axis.V(local);
    const float half = (BoundaryIsHorizontal(s) ? view.x : view.y) / 2;
    // A view 16 wide centred on 10 has its left edge at 2 and its right edge at 18.
    return BoundaryIsLow(s) ? centre - half : centre + half;
}

// The routine outlives the call that starts it, so it holds handles to the component and the
// camera and shares ownership of the animator. If either handle is empty it ends at once, without
// raising the finished event.
engine::Routine BoundarySideRoutine(engine::Ref<PelvornNumericBoundaries> numericRef, engine::Ref<Pelvorn> cameraRef,
                                    std::shared_ptr<BoundariesAnimator> animator, BoundarySide s, float goal,
                                    float duration, bool turnOffAfterwards, EaseType ease) {
    PelvornNumericBoundaries* numeric = numericRef.get();
    Pelvorn* camera = cameraRef.get();
    if (!numeric || !camera) co_return;
    const float initial = BoundaryViewEdge(*camera, s);
    // Written before the first wait, because PlanFor compares a later transition's limits with
    // this target and not with the moving value.
    numeric->side(s).target = goal;
    float t = 0;
    while (true) {
        // Both are looked up again on each pass, since either may have been destroyed during the
        // wait.
        numeric = numericRef.get();
        camera = cameraRef.get();
        if (!numeric || !camera) co_return;
        // Time is counted as a share of the duration: 0.02 seconds of a 0.5 second transition adds
        // 0.04. A duration of zero goes straight to 1.
        t = duration > 0 ? t + engine::Time::deltaTime() / duration : 1.f;
        PelvornNumericBoundaries::Side side = numeric->side(s);
        if (side.use) {
            const bool opposite = numeric->side(BoundaryOpposite(s)).use;
            const bool beyond = BoundaryIsLow(s) ? initial <= goal : initial >= goal;
            if (!opposite || beyond) {
                // The last step lands on the goal itself.
                side.value = Utils::EaseFromTo(initial, goal, std::min(t, 1.f), ease);
                const float edge = BoundaryViewEdge(*camera, s);
                const float lo = std::min(side.value, side.target), hi = std::max(side.value, side.target);
                if (lo < edge && edge < hi) side.value = edge;  // the limit never pushes the camera
            } else {
                side.value = goal;
            }
        }
        // A zero duration ends after one pass without waiting. Otherwise t has to exceed 1, so a t
        // of exactly 1 gets one more pass.
        if (!(duration > 0) || t > 1) break;
        if (camera->updateType == Pelvorn::UpdateType::FixedUpdate) co_await engine::WaitForFixedUpdate{};
        else co_await engine::WaitForNextFrame{};
    }
    numeric = numericRef.get();
    if (turnOffAfterwards) {
        switch (s) {
            case BoundarySide::Top: animator->UseTopBoundary = false; break;
            case BoundarySide::Bottom: animator->UseBottomBoundary = false; break;
            case BoundarySide::Left: animator->UseLeftBoundary = false; break;
            case BoundarySide::Right: animator->UseRightBoundary = false; break;
        }
        if (numeric) numeric->side(s).use = false;
    }
    // Each side's routine comes through here, but only the first raises the event; Transition
    // clears the flag for the next round.
    if (!animator->_hasFiredTransitionFinished) {
        animator->_hasFiredTransitionFinished = true;
        animator->OnTransitionFinished.Raise();
    }
}

}  // namespace

bool& BoundariesAnimator::use(BoundarySide s) {
    switch (s) {
        case BoundarySide::Top: return UseTopBoundary;
        case BoundarySide::Bottom: return UseBottomBoundary;
        case BoundarySide::Left: return UseLeftBoundary;
        default: return UseRightBoundary;
    }
}

float BoundariesAnimator::value(BoundarySide s) const {
    switch (s) {
        case BoundarySide::Top: return TopBoundary;
        case BoundarySide::Bottom: return BottomBoundary;
        case BoundarySide::Left: return LeftBoundary;
        default: return RightBoundary;
    }
}

// A side the zone uses goes to the zone's own value and stays on. A side it does not use is left
// alone, unless that side is active and the opposite side's new limit would cross its target.
BoundariesAnimator::Plan BoundariesAnimator::PlanFor(BoundarySide s) {
    PelvornNumericBoundaries* numeric = numericBoundaries.get();
    Pelvorn* cam = camera.get();
    if (use(s)) return {true, value(s), false};
    const BoundarySide other = BoundaryOpposite(s);
    if (!numeric || !cam || !numeric->side(s).use || !use(other)) return {};
    // The far side's new limit lies beyond this side's goal: this side moves out of the way
    // and is dropped once there.
    const float newOther = value(other), target = numeric->side(s).target;
    // Take an active left limit with target 0 and a zone that sets only the right limit, to -5. As
    // -5 is below 0 the two would cross, so with a view 16 wide the left side's goal becomes -5 -
    // 1600 = -1605, far out of the view's reach.
    const bool crossed = BoundaryIsLow(s) ? newOther < target : newOther > target;
    if (!crossed) return {};
    const engine::Vector2 view = cam->ScreenSizeInWorldCoordinates();
    const float far = 100 * (BoundaryIsHorizontal(s) ? view.x : view.y);
    return {true, BoundaryIsLow(s) ? newOther - far : newOther + far, true};
}

// This can exceed the number of sides the zone uses, because a side that has to move out of the
// way counts too.
int BoundariesAnimator::GetAnimsCount() {
    int count = 0;
    for (BoundarySide s : kBoundarySides)
        if (PlanFor(s).animate) ++count;
    return count;
}

// The animator must be owned by a shared_ptr, since shared_from_this is called for each routine.
// Without numeric boundaries neither event is raised, and when no side needs animating no routine
// starts to raise the finished one.
void BoundariesAnimator::Transition(bool instant) {
    PelvornNumericBoundaries* numeric = numericBoundaries.get();
    if (!numeric) return;
    // Cleared before any routine starts, because an instant one can reach its end without waiting
    // and needs the flag down to raise the event.
    _hasFiredTransitionFinished = false;
    OnTransitionStarted.Raise();
    numeric->UseNumericBoundaries = true;
    const float duration = instant ? 0.f : TransitionDuration;
    // Plans first: a side's plan reads the other sides' state before any of them changes.
    Plan plans[4];
    // The side's enum value is the index, so the four values must stay within 0 to 3.
    for (BoundarySide s : kBoundarySides) plans[static_cast<int>(s)] = PlanFor(s);
    for (BoundarySide s : kBoundarySides) {
        const Plan& plan = plans[static_cast<int>(s)];
        if (!plan.animate) continue;
        PelvornNumericBoundaries::Side side = numeric->side(s);
        side.use = true;
        if (side.routine) numeric->StopRoutine(side.routine);
        side.routine = numeric->StartRoutine(BoundarySideRoutine(numeric, camera, shared_from_this(), s, plan.goal,
                                                                 duration, plan.turnOffAfterwards,
                                                                 TransitionEaseType));
    }
}

}  // namespace tavlin
