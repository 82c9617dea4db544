/*
 * Polls whether a point lies inside a flat shape and raises an event when the answer changes.
 * Toggle starts or stops the Poll routine, which calls TestTrigger at each interval; that compares
 * the fresh result with _insideTrigger and calls EnteredTrigger or ExitedTrigger. Positions and
 * scales go through the camera's axis mapping, so the tests work on H and V alone and ignore
 * depth.
 */
#include "game/camera/follow/base_trigger.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void BaseTrigger::Awake() {
    BasePelvorn::Awake();
    _transform = transform();
    // An interval of 0.1 ends up between 0.08 and 0.12, so zones with the same setting do not keep
    // testing in step.
    UpdateInterval += engine::Random::Range(-0.02f, 0.02f);
    _instanceID = GetInstanceID();
    if (hasCamera()) pelvorn->myTriggers.emplace_back(this);
}

void BaseTrigger::OnEnable() {
    BasePelvorn::OnEnable();
    Toggle(true);
}

void BaseTrigger::OnDisable() {
    BasePelvorn::OnDisable();
    Toggle(false);
}

void BaseTrigger::Toggle(bool value) {
    // The old routine is stopped first, so that enabling twice never leaves two polls running.
    if (_testTriggerRoutine) StopRoutine(_testTriggerRoutine);
    _testTriggerRoutine.Clear();
    _triggerEnabled = false;
    if (!value) {
        // The flag is cleared without raising the exit event. If the point is still inside when
        // the zone is enabled again, it counts as a new entry.
        _insideTrigger = false;
        return;
    }
    if (!hasCamera() || !gameObject()->activeInHierarchy()) return;
    _testTriggerRoutine = StartRoutine(Poll());
    _triggerEnabled = true;
}

engine::Routine BaseTrigger::Poll() {
    // Waiting first keeps the enter event from being raised inside the call that enables the zone.
    co_await engine::WaitForEndOfFrame{};
    while (true) {
        TestTrigger();
        co_await engine::WaitForSeconds{UpdateInterval};
    }
}

bool BaseTrigger::cameraStepsInPhysics() const {
    return pelvorn && pelvorn->updateType == Pelvorn::UpdateType::FixedUpdate;
}

engine::Vector3 BaseTrigger::TestedPoint() const {
    // Without a TriggerTarget the midpoint is used after all, and without a camera the origin.
    if (!UseTargetsMidPoint && TriggerTarget) return TriggerTarget->position();
    return pelvorn ? pelvorn->TargetsMidPoint() : engine::Vector3{};
}

engine::Vector2 BaseTrigger::Center() const {
    const engine::Vector3 p = transform()->position();
    return {axis.H(p), axis.V(p)};
}

engine::Vector2 BaseTrigger::Size() const {
    const engine::Vector3 s = transform()->lossyScale();
    return {axis.H(s), axis.V(s)};
}

bool BaseTrigger::IsInsideRectangle(engine::Vector3 point) const {
    const engine::Vector2 c = Center(), half = Size() / 2;
    const float h = axis.H(point), v = axis.V(point);
    // The edges count as inside here, whereas a point exactly on the circle's edge is outside.
    return c.x - half.x <= h && h <= c.x + half.x && c.y - half.y <= v && v <= c.y + half.y;
}

bool BaseTrigger::IsInsideCircle(engine::Vector3 point) const {
    const engine::Vector2 c = Center(), s = Size();
    // The mean of the two half sizes: a scale of 4 by 2 gives a radius of 1.5.
    const float radius = (s.x + s.y) / 4;
    const float dh = axis.H(point) - c.x, dv = axis.V(point) - c.y;
    return dh * dh + dv * dv < radius * radius;
}

bool BaseTrigger::IsInside(engine::Vector3 point) const {
    return triggerShape == TriggerShape::RECTANGLE ? IsInsideRectangle(point) : IsInsideCircle(point);
}

void BaseTrigger::TestTrigger() {
    Pelvorn* camera = pelvorn.get();
    // A zone of a camera that does not lead stays as it is.
    if (!camera || !camera->enabled()) return;
    const bool inside = IsInside(TestedPoint());
    // An inactive object cannot be entered, but a zone already entered can still be left.
    if (inside && !_insideTrigger && gameObject()->activeInHierarchy()) EnteredTrigger();
    else if (!inside && _insideTrigger) ExitedTrigger();
}

void BaseTrigger::EnteredTrigger() {
    _insideTrigger = true;
    OnEnteredTrigger.Raise();
}

void BaseTrigger::ExitedTrigger() {
    _insideTrigger = false;
    OnExitedTrigger.Raise();
}

float BaseTrigger::GetDistanceToCenterPercentage(engine::Vector3 point) {
    const engine::Vector2 c = Center(), s = Size();
    _vectorFromPointToCenter = c - engine::Vector2{axis.H(point), axis.V(point)};
    const engine::Vector2 v = _vectorFromPointToCenter;
    float d = 0;
    bool degenerate = _exclusiveInfluencePercentage >= 1;
    if (triggerShape == TriggerShape::RECTANGLE) {
        degenerate = degenerate || !(s.x > 0) || !(s.y > 0);
        // The larger of the two axis shares decides, so d reaches 1 on any edge. In a 4 by 2 zone,
        // a point 1 across and 0.75 up from the centre gives max(0.5, 0.75) = 0.75.
        if (!degenerate) d = std::max(std::fabs(v.x / (s.x / 2)), std::fabs(v.y / (s.y / 2)));
    } else {
        const float radius = (s.x + s.y) / 4;
        degenerate = degenerate || !(radius > 0);
        if (!degenerate) d = v.magnitude() / radius;
    }
    // No band to rise through: inside is the middle, outside the edge.
    if (degenerate) return IsInside(point) ? 0.f : 1.f;
    // The inner share maps to 0 and the edge to 1. A share of 1 would leave a range of zero width,
    // which is why it was handled above.
    return Utils::Remap(d, _exclusiveInfluencePercentage, 1, 0, 1);
}

}  // namespace tavlin
