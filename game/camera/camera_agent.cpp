/*
 * Blends the camera values of two neighbouring path points by the object's x and leaves the result
 * in dataAtAgentPoint. SetThePoint seats the pair, from startCheckpoint or from a trigger the
 * player enters, and Update then shifts it along the points' links one step at a time. The blend
 * reads the cached firstData and secondData, so these have to follow each change of the
 * checkpoints.
 */
#include "game/camera/camera_agent.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void CameraAgent::SetThePoint(Camera_Path_Point* point) {
    if (!point) return;
    firstCheckpoint = point;
    secondCheckpoint = point->next.get();
    firstData = point->data.get();
    if (Camera_Path_Point* next = point->next.get()) secondData = next->data.get();
}

void CameraAgent::LookUpData() {
    firstData = firstCheckpoint ? firstCheckpoint->data.get() : nullptr;
    secondData = secondCheckpoint ? secondCheckpoint->data.get() : nullptr;
}

// Shifts the pair as a window over the chain, back for negative steps and on for positive ones.
// Going on past the last point leaves it as the first checkpoint with no second.
void CameraAgent::MoveCheckpoints(int steps) {
    for (; steps < 0; ++steps) {
        Camera_Path_Point* first = firstCheckpoint.get();
        if (!first || !first->previous) return;
        secondCheckpoint = first;
        firstCheckpoint = first->previous.get();
    }
    for (; steps > 0; --steps) {
        Camera_Path_Point* second = secondCheckpoint.get();
        if (!second) break;
        firstCheckpoint = second;
        secondCheckpoint = second->next.get();
    }
    LookUpData();
}

float CameraAgent::CalculateInterpolationValue(float f, float s, float m) {
    const float span = std::fabs(s - f);
    // Two points at one x make no segment to be part of the way along.
    if (span == 0) return 0;
    // Measured back from s, so the result is 0 at f and 1 at s whichever way the segment runs: f =
    // 0, s = 10, m = 4 gives 1 - 6/10 = 0.4.
    return engine::Mathf::Clamp01(1 - std::fabs(s - m) / span);
}

void CameraAgent::FeedInterpolationData(float i) {
    if (!firstData) return;
    dataAtAgentPoint = CameraValues::InterpolateValues(firstData->values, secondData ? &secondData->values : nullptr,
                                                       i, dataAtAgentPoint);
}

engine::Routine CameraAgent::StartWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForEndOfFrame{};
    if (startCheckpoint) SetThePoint(startCheckpoint.get());
    LookUpData();
}

void CameraAgent::Update() {
    if (ReadinessGate::gameplayPaused() || !firstCheckpoint) return;
    const float f = firstCheckpoint->x();
    const float s = secondCheckpoint ? secondCheckpoint->x() : 0.f;
    const float m = transform()->position().x;
    // -1 marks a missing second point; the first point's values are then taken unblended.
    float i = -1;
    if (secondCheckpoint) i = CalculateInterpolationValue(f, s, m);
    // The values come from the segment as it stood before this frame's moves.
    if (i >= 0) {
        FeedInterpolationData(i);
    } else if (firstData) {
        dataAtAgentPoint = firstData->values;
    }
    // The order of the two x values tells which way the segment runs and so which side counts as
    // onward. With f = 0 and s = 10, an agent at 12 steps on and one at -1 steps back.
    if (f < s) {
        if (m > s) MoveCheckpoints(1);
        if (m <= f) MoveCheckpoints(-1);
    } else {
        if (m <= s) MoveCheckpoints(1);
        if (m > f) MoveCheckpoints(-1);
    }
    if (debugInfo) {
        engine::Log::Info("Agent name: " + name() + " First Checkpoint: " +
                          (firstCheckpoint ? firstCheckpoint->name() : std::string("null")) + " Second Checkpoint: " +
                          (secondCheckpoint ? secondCheckpoint->name() : std::string("null")));
    }
}

void TriggerSetAgentToPath::Start() {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
}

void TriggerSetAgentToPath::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    CameraAgent* agent = other->gameObject()->GetComponent<CameraAgent>();
    // Entering again while the agent still starts from toPoint keeps its segment as it is.
    if (!agent || agent->firstCheckpoint.get() == toPoint.get()) return;
    agent->SetThePoint(toPoint.get());
}

}  // namespace tavlin
