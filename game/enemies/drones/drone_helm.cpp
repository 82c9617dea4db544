/*
 * Turns steering calls into motion of a drone's transform. The Steer methods advance only
 * mainPosition or localMainPosition and set isUsingLocalPosition; HelmUpdate then reads that flag,
 * adds the hover offset and writes the transform, so it has to run after them in a frame. Velocity
 * lasts between world-mode calls: each one starts from what the last one left, and HelmUpdate
 * derives the sound value from it. The save record carries this motion state together with the
 * tuning in use.
 */
#include "game/enemies/drones/drone_helm.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/sound/sound_engine.h"
#include "game/enemies/ai_path_point.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

// ProcessSave fills this by position, so the field order must match the list there; neighbouring
// vectors could change places without a compile error.
struct DroneHelm_SaveData {
    engine::Vector3 mainPosition;
    engine::Vector3 velocity;
    engine::Vector3 localMainPosition;
    HelmParameters helmParameters;
    engine::Vector3 currentOffset;
    int offsetDirection = 1;
    float lastVeloDir = 0;
    bool isUsingLocalPosition = false;
    template <class V> void SaveFields(V& v) {
        v("mainPosition", mainPosition);
        v("velocity", velocity);
        v("localMainPosition", localMainPosition);
        v("helmParameters", helmParameters);
        v("currentOffset", currentOffset);
        v("offsetDirection", offsetDirection);
        v("lastVeloDir", lastVeloDir);
        v("isUsingLocalPosition", isUsingLocalPosition);
    }
};

float HelmSign(float v) { return v >= 0 ? 1.f : -1.f; }

}  // namespace

void DroneHelm::Awake() {
    mainPosition = transform()->position();
    // A copy: a state writing into the tuning in use must not change what a reset brings back.
    startParams = helmParameters;
    caster.SetTagCheck({"Ground", "DroneGround"});
}

void DroneHelm::OnEnable() { mainPosition = transform()->position(); }

float DroneHelm::SpeedParameter() const {
    const float speed = velocity.magnitude();
    return speed < 1e-4f ? 0.f : helmParameters.maxVelocity / speed;
}

void DroneHelm::HelmUpdate() {
    currentOffset = CalculateOffsetPosition();
    if (isUsingLocalPosition)
        transform()->SetLocalPosition(localMainPosition + currentOffset);
    else
        transform()->SetPosition(mainPosition + currentOffset);
    engine::SoundEngine::SetRTPCValue("dron_speed", SpeedParameter(), gameObject());
}

// The swing covers 2 * maxOffset * offsetFrequency units a second and turns within 0.1 of its end:
// with maxOffset 0.5 and offsetFrequency 1 it climbs 1 unit a second and turns at about 0.4.
// Testing the length instead of y lets one check serve both ends.
engine::Vector3 DroneHelm::CalculateOffsetPosition() {
    const HelmParameters& p = helmParameters;
    const engine::Vector2 target{0, static_cast<float>(offsetDirection) * p.maxOffset};
    const engine::Vector2 offset = engine::Vector2::MoveTowards(
        {currentOffset.x, currentOffset.y}, target, 2 * p.maxOffset * p.offsetFrequency * engine::Time::deltaTime());
    if (std::fabs(offset.magnitude() - p.maxOffset) <= 0.1f) offsetDirection = -offsetDirection;
    return {offset.x, offset.y, 0};
}

// Accelerates toward the goal, caps the speed, brakes, moves, and returns true once less than
// sleep is left in x and y. Braking starts when the goal is under one second away at the present
// speed: at distance 2, speed 5 and a frame of 1/60 s the blend is 0.2, and the speed drops to
// 4.4.
bool DroneHelm::SteerOnPoint(engine::Vector3 goTo, float time) {
    isUsingLocalPosition = false;
    const engine::Vector3 delta = goTo - mainPosition;
    const float distance = delta.magnitude();
    const engine::Vector3 direction = delta.normalized();
    const HelmParameters& p = helmParameters;
    velocity = velocity + direction * (p.acceleration * time);
    const engine::Vector2 clamped = engine::Vector2::ClampMagnitude({velocity.x, velocity.y}, p.maxVelocity);
    velocity = {clamped.x, clamped.y, 0};
    // Near the goal the speed bends toward what reaches it, so the drone barely overshoots.
    if (distance < velocity.magnitude())
        velocity = engine::Vector3::Lerp(velocity, velocity.normalized() * distance,
                                         engine::Mathf::Clamp01(12 * engine::Time::deltaTime()));
    mainPosition = mainPosition + velocity * time;
    CheckFlip({velocity.x, velocity.y});
    const engine::Vector2 left{goTo.x - mainPosition.x, goTo.y - mainPosition.y};
    return left.magnitude() < p.sleep;
}

bool DroneHelm::SteerOnPathPoint(AI_Path_Point* point, float time) {
    if (!point) return false;
    const engine::Vector2 g = point->gotoPoint();
    return SteerOnPoint({g.x, g.y, 0}, time);
}

// Flies toward the target's origin in the target's own space. The first call, or a new target,
// parents the drone and takes its local position as the start. step is the way covered in one
// second, and the blend takes this call's share: from (4, 3, 0) at speed 5 with time 0.1 the step
// is (-4, -3, 0) and the result (3.6, 2.7, 0).
bool DroneHelm::SteerOnTargetLocaly(engine::Transform* target, float speed, float height, float time,
                                    bool useAboveground, bool stopAtPoint) {
    if (!target) return false;
    engine::Transform* self = transform();
    if (!isUsingLocalPosition || self->parent() != target) {
        self->SetParent(target, true);
        isUsingLocalPosition = true;
        localMainPosition = self->localPosition();
    }
    const engine::Vector3 d0 = localMainPosition.normalized() * -1.f;
    engine::Vector3 step = d0 * speed;
    if (stopAtPoint) {
        const float room = self->localPosition().magnitude();
        if (step.magnitude() > room) step = step.normalized() * room;
    }
    const engine::Vector3 near = localMainPosition + step * time;
    const engine::Vector3 ahead = localMainPosition + step;
    CheckFlip({step.x, step.y});
    const float y = useAboveground ? GetPositionAboveGround(height, near) : ahead.y;
    localMainPosition = engine::Vector3::Lerp(localMainPosition, {ahead.x, y, ahead.z}, engine::Mathf::Clamp01(time));
    const engine::Vector3 d1 = localMainPosition.normalized() * -1.f;
    // Done when the direction to the origin has reversed on both axes, so the drone went past it,
    // or when under 0.2 is left sideways.
    return compareSigns(d0, d1) || std::fabs(localMainPosition.x) < 0.2f;
}

// The point goes out to world space for the cast and the hit comes back into the parent's space,
// so height is added in the parent's units.
float DroneHelm::GetPositionAboveGround(float height, engine::Vector3 localPosition) {
    engine::Transform* parent = transform()->parent();
    const engine::Vector3 world = parent ? parent->TransformPoint(localPosition) : localPosition;
    caster.RaycastAll2D({world.x, world.y}, engine::Vector3::down(), kGroundCastLength);
    const engine::RaycastHit2D hit = caster.FirstHit();
    const engine::Vector3 point{hit.point.x, hit.point.y, 0};
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(point) : point;
    return local.y + height;
}

bool DroneHelm::Flipped() const { return transform()->localScale().x < 0; }

void DroneHelm::Flip() {
    engine::Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
}

// Flipped means facing right. A v.x of 0 changes nothing, so a drone moving straight up or down
// keeps its facing.
void DroneHelm::CheckFlip(engine::Vector2 v) {
    if (v.x > 0 && !Flipped()) Flip();
    else if (v.x < 0 && Flipped()) Flip();
}

bool DroneHelm::compareSigns(engine::Vector3 a, engine::Vector3 b) {
    return HelmSign(a.x) != HelmSign(b.x) && HelmSign(a.y) != HelmSign(b.y);
}

void DroneHelm::SetMainPosition(engine::Vector3 position) {
    mainPosition = position;
    transform()->SetPosition(mainPosition + currentOffset);
}

void DroneHelm::RestoreParams() {
    if (!startParams) {
        engine::Log::Error("HERE WE HAVE A PROBLM");
        return;
    }
    helmParameters = *startParams;
}

std::string DroneHelm::ProcessSave() {
    return RecordText(DroneHelm_SaveData{mainPosition, velocity, localMainPosition, helmParameters, currentOffset,
                                         offsetDirection, lastVeloDir, isUsingLocalPosition});
}

// Reading into a local record first means a failed read leaves the helm as it was. The transform
// is not touched here; the next HelmUpdate places it.
void DroneHelm::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    DroneHelm_SaveData r;
    if (!ReadRecordText(savedData, r, "save of DroneHelm")) return;
    mainPosition = r.mainPosition;
    velocity = r.velocity;
    localMainPosition = r.localMainPosition;
    helmParameters = r.helmParameters;
    currentOffset = r.currentOffset;
    offsetDirection = r.offsetDirection;
    lastVeloDir = r.lastVeloDir;
    isUsingLocalPosition = r.isUsingLocalPosition;
}

}  // namespace tavlin
