/*
 * Shakes the view with two kinds of routine that meet in shared fields. A SeriesRoutine per shake
 * plays the prepared steps, adding its offset to _shakePositions and setting _rotationTarget every
 * frame. The single ShakeRoutine sums the offsets, moves the container towards the sum by a damped
 * spring, turns the camera, then clears both inputs so that they must be supplied afresh.
 * Overlapping shakes therefore add their offsets, while for rotation the last writer wins. WakeUp
 * has to put the container in place first, since ShakeRoutine ends at once without it.
 */
#include "game/camera/follow/pelvorn_shake.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {
namespace {

engine::Vector2 ShakeClampLength(engine::Vector2 v, float length) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    // The m > 0 test keeps a zero vector from being divided by its own length when the limit is
    // negative.
    return m > length && m > 0 ? v * (length / m) : v;
}

// The normalised straight blend between two rotations (the shorter way round).
engine::Quaternion ShakeLerp(engine::Quaternion a, engine::Quaternion b, float t) {
    if (engine::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    const engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                               a.w + (b.w - a.w) * t};
    return q.normalized();
}

bool ShakeNearlyEqual(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 1e-5f; }
bool ShakeNearlyEqual(engine::Quaternion a, engine::Quaternion b) {
    // The absolute value is needed because q and -q stand for the same rotation.
    return std::fabs(engine::Quaternion::Dot(a, b)) > 1 - 1e-6f;
}

}  // namespace

PelvornShake* PelvornShake::Instance() {
    if (PelvornShake* shake = _instance.get()) return shake;
    _instance = engine::FindObjectOfType<PelvornShake>();
    if (PelvornShake* shake = _instance.get()) return shake;
    engine::Log::Error("Pelvorn does not have a Shake extension.");
    return nullptr;
}

void PelvornShake::Awake() {
    BasePelvorn::Awake();
    _instance = this;
    _shakePositions.reserve(16);
    _influences.reserve(16);
    WakeUp();
}

// May be called repeatedly: a parent with the container's name means the work is done. Leaving
// early also keeps _originalRotation from being read again while a shake has the camera turned.
void PelvornShake::WakeUp() {
    engine::Transform* self = transform();
    engine::Transform* parent = self->parent();
    if (parent && parent->gameObject()->name() == ContainerName) {
        if (!_shakeParent) _shakeParent = parent;
        return;
    }
    engine::GameObject* container = engine::GameObject::Create(ContainerName);
    if (parent) {
        container->transform()->SetParent(parent, false);
        container->transform()->SetLocalPosition({});
    }
    self->SetParent(container->transform(), true);
    _shakeParent = container->transform();
    // Read after the reparenting, since a local rotation is relative to the parent and the shake
    // later writes it under the container.
    _originalRotation = self->localRotation();
    _rotationTarget = _originalRotation;
}

void PelvornShake::Update() {
    // An influence counts for one update only and must be applied again to last. ShakeRoutine adds
    // this sum to its goal, so a running shake swings around the influence.
    _influencesSum = {};
    if (_influences.empty()) return;
    for (const engine::Vector3& i : _influences) _influencesSum += i;
    _influences.clear();
    if (engine::Transform* container = _shakeParent.get()) container->SetLocalPosition(_influencesSum);
}

bool PelvornShake::cameraStepsInPhysics() const {
    return pelvorn && pelvorn->updateType == Pelvorn::UpdateType::FixedUpdate;
}

float PelvornShake::CameraStepTime() const { return pelvorn ? pelvorn->DeltaTime() : engine::Time::deltaTime(); }

void PelvornShake::Shake() {
    // An angle of -1 tells BuildSeries to draw a random one.
    Shake(Duration, Strength, Vibrato, Randomness, UseRandomInitialAngle ? -1.f : InitialAngle, Rotation, Smoothness,
          IgnoreTimeScale);
}

// Builds n steps: n - 1 that move and a last one with zero offset and the original rotation, which
// brings the view home. For strength (3, 4) and vibrato 4, n is 5 and the moving steps have
// lengths 5, 4, 3 and 2 before the clamps.
PelvornShake::Series PelvornShake::BuildSeries(float duration, engine::Vector2 strength, int vibrato,
                                               float randomness, float initialAngle, engine::Vector3 rotation) const {
    if (vibrato > kMaxVibrato) {
        // More steps than any frame rate shows only cost time (and vibrato + 1 could overflow).
        engine::Log::Error("Shake: Vibrato " + std::to_string(vibrato) + " is above " + std::to_string(kMaxVibrato) +
                           "; using " + std::to_string(kMaxVibrato));
        vibrato = kMaxVibrato;
    }
    // Two is the least that gives one moving and one resting step; it also keeps the divisor n - 1
    // above zero for a vibrato of zero or less.
    const int n = std::max(2, vibrato + 1);
    Series s;
    s.durations.resize(n);
    float sum = 0;
    // Later steps last longer. For n = 5 and duration 1 the raw values 0.2 to 1.0 add up to 3, and
    // the next loop scales them to about 0.07, 0.13, 0.2, 0.27 and 0.33, which together make 1
    // again.
    for (int i = 0; i < n; ++i) sum += s.durations[i] = static_cast<float>(i + 1) / n * duration;
    // No time to shake in: every step is empty, never a division by zero.
    for (float& d : s.durations) d = sum > 0 && duration > 0 ? d * (duration / sum) : 0.f;
    float m = strength.magnitude();
    const float m0 = m;
    if (initialAngle == -1) initialAngle = engine::Random::Range(0.f, 360.f);
    float a = initialAngle;
    s.offsets.assign(n, {});
    s.rotations.assign(n, _originalRotation);
    const engine::Quaternion e = engine::Quaternion::Euler(rotation);
    for (int i = 0; i < n - 1; ++i) {
        // Points roughly opposite to the step before. From 30 degrees with randomness 0.1 the next
        // angle is -150, give or take 4.5.
        if (i > 0) a = a - 180 + engine::Random::Range(-45, 45) * randomness;
        const engine::Quaternion q =
            engine::Quaternion::AngleAxis(engine::Random::Range(-45, 45) * randomness, engine::Vector3::up());
        const float rad = a * engine::Mathf::Deg2Rad;
        // The turn about the up axis swings part of x into z, which is then dropped, so it only
        // shortens the horizontal part.
        const engine::Vector3 turned = q * engine::Vector3{m * std::cos(rad), m * std::sin(rad), 0};
        engine::Vector2 p{turned.x, turned.y};
        // Limits each axis by its own strength, which the common length m would exceed: with
        // strength (3, 4) and m = 5, a step straight to the side is cut from 5 to 3.
        p.x = ShakeClampLength(p, strength.x).x;
        p.y = ShakeClampLength(p, strength.y).y;
        s.offsets[i] = {p.x, p.y, 0};
        m -= m0 / n;
        // Shrinks the axis limits along with m and keeps their ratio: (3, 4) at m = 4 becomes
        // (2.4, 3.2).
        strength = ShakeClampLength(strength, m);
        // Runs from 0 up to just below 1, so the first step has the full rotation and later ones
        // fade towards none; odd steps take the inverse to swing the other way.
        const float t = static_cast<float>(i) / (n - 1);
        const engine::Quaternion l = ShakeLerp(e, engine::Quaternion::identity(), t);
        s.rotations[i] = (i % 2 == 0 ? l : engine::Quaternion::Inverse(l)) * _originalRotation;
    }
    return s;
}

void PelvornShake::Shake(float duration, engine::Vector2 strength, int vibrato, float randomness, float initialAngle,
                         engine::Vector3 rotation, float smoothness, bool ignoreTimeScale) {
    if (!enabled()) return;
    Series s = BuildSeries(duration, strength, vibrato, randomness, initialAngle, rotation);
    // The series starts before the spring routine, which ends straight away when it finds no
    // offsets and the view at rest.
    engine::RoutineHandle handle = StartSeries(std::move(s), ignoreTimeScale);
    EnsureShakeRoutine(smoothness, ignoreTimeScale);
    // Drops the handles of finished series so the list does not grow with every shake.
    std::erase_if(series_, [](const engine::RoutineHandle& h) { return !h.running(); });
    series_.push_back(handle);
}

void PelvornShake::ShakeUsingPreset(int presetIndex) {
    if (presetIndex < 0 || presetIndex >= static_cast<int>(ShakePresets.size())) {
        engine::Log::Warning("Could not find a shake preset with the index: " + std::to_string(presetIndex));
        return;
    }
    // The preset's own InitialAngle is used, whatever UseRandomInitialAngle says; -1 in the preset
    // asks for a random start.
    const ShakePreset& p = ShakePresets[presetIndex];
    Shake(p.Duration, {p.Strength.x, p.Strength.y}, p.Vibrato, p.Randomness, p.InitialAngle, p.Rotation,
          p.Smoothness, p.IgnoreTimeScale);
}

void PelvornShake::ShakeUsingPreset(const std::string& presetName) {
    for (int i = 0; i < static_cast<int>(ShakePresets.size()); ++i)
        if (ShakePresets[i].Name == presetName) return ShakeUsingPreset(i);
    engine::Log::Warning("Could not find a shake preset with the name: " + presetName);
}

void PelvornShake::StopShaking() {
    for (const engine::RoutineHandle& h : series_) StopRoutine(h);
    series_.clear();
    // Leftover offsets would otherwise enter the goal of the next shake.
    _shakePositions.clear();
    if (shakeRoutine_) StopRoutine(shakeRoutine_);
    // An empty handle makes shaking() false and lets the next shake start a new spring routine.
    shakeRoutine_.Clear();
}

// Plays steps supplied by the caller: the shortest of the three lists sets their number, and
// durations are used as given, without scaling. The handle is empty when the extension is
// disabled.
engine::RoutineHandle PelvornShake::ApplyShakesTimed(const std::vector<engine::Vector2>& shakes,
                                                     const std::vector<engine::Vector3>& rotations,
                                                     const std::vector<float>& durations, float smoothness,
                                                     bool ignoreTimeScale) {
    if (!enabled()) return {};
    Series s;
    const size_t n = std::min({shakes.size(), rotations.size(), durations.size()});
    for (size_t i = 0; i < n; ++i) {
        s.offsets.push_back({shakes[i].x, shakes[i].y, 0});
        s.rotations.push_back(engine::Quaternion::Euler(rotations[i]) * _originalRotation);
        s.durations.push_back(durations[i]);
    }
    engine::RoutineHandle handle = StartSeries(std::move(s), ignoreTimeScale);
    EnsureShakeRoutine(smoothness, ignoreTimeScale);
    return handle;
}

void PelvornShake::ApplyInfluenceIgnoringBoundaries(engine::Vector2 influence) {
    // With almost no time passing the influence is ignored. A NaN or infinite value would spread
    // through the sum into the container's position.
    if (engine::Time::deltaTime() < 0.0001f || !std::isfinite(influence.x) || !std::isfinite(influence.y)) return;
    _influences.push_back(axis.VectorHV(influence.x, influence.y));
}

engine::RoutineHandle PelvornShake::StartSeries(Series series, bool ignoreTimeScale) {
    return StartRoutine(SeriesRoutine(std::move(series), ignoreTimeScale));
}

void PelvornShake::EnsureShakeRoutine(float smoothness, bool ignoreTimeScale) {
    // A running shake keeps its own smoothness and time choice.
    if (shakeRoutine_ && shakeRoutine_.running()) return;
    shakeRoutine_ = StartRoutine(ShakeRoutine(smoothness, ignoreTimeScale));
}

// Takes the series by value because the routine outlives the call that started it, and a reference
// would dangle after the first wait.
engine::Routine PelvornShake::SeriesRoutine(Series series, bool ignoreTimeScale) {
    for (size_t i = 0; i < series.offsets.size(); ++i) {
        // Restarts the rotation blend from 0, so that each step eases into its own rotation.
        _rotationTime = _rotationVelocity = 0;
        float remaining = series.durations[i];
        // A step of no length is skipped. Time is taken off before the wait, so a step of 0.05 s
        // at 0.02 s a frame runs three times. While the camera's time stands still the step does
        // not advance, yet its offset is still supplied.
        while (remaining > 0) {
            remaining -= ignoreTimeScale ? engine::Time::unscaledDeltaTime() : CameraStepTime();
            const engine::Vector3 o = series.offsets[i];
            _shakePositions.push_back(axis.VectorHV(o.x, o.y));
            _rotationTarget = series.rotations[i];
            if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
            else co_await engine::WaitForNextFrame{};
        }
    }
    // Raised once for each series that plays to its end, even if the spring is still settling.
    OnShakeCompleted.Raise();
}

engine::Routine PelvornShake::ShakeRoutine(float smoothness, bool ignoreTimeScale) {
    while (true) {
        engine::Transform* container = _shakeParent.get();
        engine::Transform* self = transform();
        if (!container) break;
        // Rest is measured against the influence sum rather than zero, so a constant influence
        // does not keep the routine alive.
        if (_shakePositions.empty() && ShakeNearlyEqual(container->localPosition(), _influencesSum) &&
            ShakeNearlyEqual(self->localRotation(), _originalRotation))
            break;
        engine::Vector3 goal = _influencesSum;
        for (const engine::Vector3& p : _shakePositions) goal += p;
        // While the camera's time stands still the spring holds its position, but the offsets are
        // cleared all the same so they do not pile up.
        const bool step = ignoreTimeScale || CameraStepTime() > 0;
        const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::frameDeltaTime();
        if (step) {
            engine::Vector3 pos = container->localPosition();
            pos.x = Utils::SmoothDamp(pos.x, goal.x, _shakeVelocity.x, smoothness, dt);
            pos.y = Utils::SmoothDamp(pos.y, goal.y, _shakeVelocity.y, smoothness, dt);
            pos.z = Utils::SmoothDamp(pos.z, goal.z, _shakeVelocity.z, smoothness, dt);
            container->SetLocalPosition(pos);
        }
        _shakePositions.clear();
        if (step) _rotationTime = Utils::SmoothDamp(_rotationTime, 1, _rotationVelocity, smoothness, dt);
        self->SetLocalRotation(engine::Quaternion::Slerp(self->localRotation(), _rotationTarget, _rotationTime));
        // A running series sets its target again before the next pass; once none does, the camera
        // turns back to its original rotation.
        _rotationTarget = _originalRotation;
        if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
        else co_await engine::WaitForNextFrame{};
    }
    shakeRoutine_.Clear();
}

}  // namespace tavlin
