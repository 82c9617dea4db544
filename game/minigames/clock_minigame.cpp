/*
 * Converts times into hand angles, for a clock set by adding minutes and for a face that follows
 * the device. Angles are negated because a positive turn about z runs anticlockwise.
 */
#include "game/minigames/clock_minigame.h"

#include "engine/core/local_clock.h"
#include "engine/core/time.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

void ClockTurnZ(engine::GameObject* o, float degrees) {
    if (o) o->transform()->SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void ClockWheelTurning::RotateAll(float stick) {
    for (const WheelParams& w : wheelsParams) {
        if (!w.wheelsTransform) continue;
        engine::Transform* t = w.wheelsTransform->transform();
        engine::Vector3 angles = t->localEulerAngles();
        angles.z += w.maxSpeedInDeg * stick * engine::Time::deltaTime();
        t->SetLocalEulerAngles(angles);
    }
}

void ClockMiniGame::Awake() {
    if (!wheelTurning) wheelTurning = GetComponent<ClockWheelTurning>();
}

void ClockMiniGame::Start() { MoveArrowsTo(time); }

void ClockMiniGame::MoveArrowsTo(int t) {
    ClockTurnZ(arrowM.get(), -6.f * static_cast<float>(t % 60));
    // The hour hand creeps with the minutes: at 90 the minute hand is at -180 and the hour hand at
    // -(30 + 15) = -45.
    ClockTurnZ(arrowH.get(), -(30.f * static_cast<float>(t / 60) + 0.5f * static_cast<float>(t % 60)));
}

void ClockMiniGame::SetDeltaTime(int minutes) {
    time += minutes;
    // One turn at most is taken off, so a step must not exceed 720. Exactly 720 is kept, and 715
    // plus 10 gives 5.
    if (time > kFullTurn) time -= kFullTurn;
    else if (time < 0) time = kFullTurn;
    MoveArrowsTo(time);
}

void clockArrow::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    const engine::LocalTime now = engine::LocalClock::Now();
    const float minutes = offset + static_cast<float>(now.minutes);
    // Seconds move the minute hand smoothly: 15 minutes 30 seconds gives -(3 + 90) = -93 degrees.
    ClockTurnZ(arrow1.get(), -(0.1f * static_cast<float>(now.seconds) + 6.f * minutes));
    ClockTurnZ(arrow2.get(), -(30.f * static_cast<float>(now.hours) + 0.5f * minutes));
}

}  // namespace tavlin
