/*
 * Steps the cone in a fixed order: the sweep turns it, both children are tested against it, then
 * the bone and the light are set from the result. Awake lays out the angles, and the start routine
 * picks the first sweep target once the init gate opens. Swipe and TryToFollow both move
 * workingDirection, so they pull against each other if moveRadar is on while a child is followed.
 * Membership in spottedCharacters decides between spotted and lost, so an event marks a change and
 * is not raised again each frame.
 */
#include "game/enemies/drones/drone_radar.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton_utility_bone.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/characters/character_controler.h"
#include "game/enemies/drones/drone_helm.h"
#include "game/enemies/drones/drone_light.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {
constexpr float kRadarRadToDeg = 57.29577951308232f;

void RadarRunActions(const std::vector<engine::Ref<GameplayAction>>& actions, CharacterControler* child) {
    for (const engine::Ref<GameplayAction>& a : actions)
        if (GameplayAction* action = a.get()) action->Action(child ? child->gameObject() : nullptr);
}
}  // namespace

void DroneRadar::Awake() {
    // The arc stays centred on the authored direction while the cone begins startoffset away from
    // it: direction 180 with offset 20 starts at 200 and sweeps around 180.
    radarParams.startDirection = radarParams.direction;
    radarParams.workingDirection = radarParams.direction + radarParams.startoffset;
    radarStartParams = radarParams;
    helm = GetComponent<DroneHelm>();
    caster.SetTagCheck({"Block", "Ground"});
}

void DroneRadar::Start() { StartRoutine(StartSequence()); }

engine::Routine DroneRadar::StartSequence() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    radarParams.swipeDirection = leftDir();
    // The start set is taken once the sweep has its target, so a reset gives back the
    // authored sweep rather than a cone heading nowhere.
    radarStartParams = radarParams;
    if (engine::SkeletonUtilityBone* bone = spotterUtility.get()) bone->mode = engine::BoneUtilityMode::Override;
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
}

void DroneRadar::Update() {
    if (autoUpdate) UpdateRadar();
}

void DroneRadar::UpdateRadar() {
    if (radarParams.moveRadar) Swipe();
    CheckForPlayers(CharacterControler::boy.get(), CharacterControler::girl.get());
    // The bone's zero is a cone at 270, and mirroring takes the angle from 360. A workingDirection
    // of 250 gives the bone -20, or 380 when flipped, and the light 250 or 110.
    float beam = radarParams.workingDirection - 270;
    float lightDirection = radarParams.workingDirection;
    if (helm && helm->Flipped()) {
        beam = 360 - beam;
        lightDirection = 360 - radarParams.workingDirection;
    }
    if (engine::SkeletonUtilityBone* bone = spotterUtility.get())
        bone->transform()->SetLocalEulerAngles({0, 0, beam});
    if (DroneLight* light = dronelight.get()) light->SetLight(radarParams.range, radarParams.range + 5, lightDirection);
}

float DroneRadar::GetAngleToTransform(const engine::Transform& t, float& dist) const {
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 to = t.position();
    dist = engine::Vector3::Distance(from, to);
    float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Mirroring the offset rather than the cone lets one set of angles serve both facings. A child
    // straight below has an atan2 of -90 and so an angle of 180 either way.
    if (helm && helm->Flipped()) dx = -dx;
    return std::atan2(dy, dx) * kRadarRadToDeg + 270;
}

bool DroneRadar::CheckPlayerInRange(const CharacterControler& child) const {
    if (child.myState.isHiding) return false;
    float dist = 0;
    const float angle = GetAngleToTransform(*child.transform(), dist);
    // The comparisons are strict, so a child exactly on an edge or at full range is out. With
    // workingDirection 180 and spread 40 the angle must lie between 160 and 200.
    return angle > leftAngle() && angle < rightAngle() && dist < radarParams.range;
}

bool DroneRadar::CheckForObstacles(const engine::Transform& t) {
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 delta = t.position() - from;
    return caster.RaycastAll2D({from.x, from.y}, delta.normalized(), delta.magnitude());
}

bool DroneRadar::IsSpotted(const CharacterControler* child) const {
    return std::any_of(spottedCharacters.begin(), spottedCharacters.end(),
                       [child](const engine::Ref<CharacterControler>& c) { return c.get() == child; });
}

void DroneRadar::CheckForPlayers(CharacterControler* first, CharacterControler* second) {
    CheckForPlayer(first);
    CheckForPlayer(second);
}

void DroneRadar::CheckForPlayer(CharacterControler* child) {
    if (!child) return;
    // Raising an event runs outside handlers, so the radar is checked through this reference
    // before its members are used again.
    engine::Ref<DroneRadar> self = this;
    if (IsSpotted(child)) {
        if (CheckPlayerInRange(*child) && !CheckForObstacles(*child->transform())) return;
        // Here the child leaves the list before the raise, so handlers of the lost event already
        // see the list without it.
        std::erase_if(spottedCharacters, [child](const engine::Ref<CharacterControler>& c) { return c.get() == child; });
        onPlayerLost.Raise(child);
        if (self) RadarRunActions(actionsOnPlayerLost, child);
        return;
    }
    if (!CheckPlayerInRange(*child) || CheckForObstacles(*child->transform())) return;
    // The handlers see the list as it was: they are told first.
    onPlayerSpotted.Raise(child);
    if (!self) return;
    spottedCharacters.emplace_back(child);
    RadarRunActions(actionOnPlayerSpotted, child);
}

void DroneRadar::Swipe() {
    RadarParams& p = radarParams;
    // The sweep turns half the spread per second: 20 degrees a second for a spread of 40.
    p.workingDirection = engine::Mathf::MoveTowards(p.workingDirection, p.swipeDirection,
                                                    p.spread * 0.5f * engine::Time::deltaTime());
    if (std::fabs(p.workingDirection - leftDir()) <= 0.01f) {
        engine::Log::Info("Hit on left");
        p.swipeDirection = rightDir();
    } else if (std::fabs(p.workingDirection - rightDir()) <= 0.01f) {
        engine::Log::Info("Hit on right");
        p.swipeDirection = leftDir();
    }
}

bool DroneRadar::TryToFollow(const CharacterControler& child) {
    float dist = 0;
    // The target is clamped to the sweep arc: a centre of 180 with movementSpread 60 keeps it
    // within 150 to 210. The result is judged after the turn and takes no account of obstacles.
    const float target = engine::Mathf::Clamp(GetAngleToTransform(*child.transform(), dist), leftDir(), rightDir());
    radarParams.workingDirection = engine::Mathf::MoveTowards(
        radarParams.workingDirection, target, radarParams.searchRotationSpeed * engine::Time::deltaTime());
    return CheckPlayerInRange(child);
}

void DroneRadar::ApplyParameters(const OverrideDroneRadarParams& o) {
    RadarParams made;
    made.searchRotationSpeed = 0;
    made.spread = o.overrideSpread ? o.spread : radarParams.spread;
    made.range = o.overrideRange ? o.range : radarParams.range;
    made.direction = o.overrideDirection ? o.direction : radarParams.direction;
    made.frequency = o.overrideFrequency ? o.frequency : radarParams.frequency;
    made.movementSpread = o.overrideMovementSpread ? o.movementSpread : radarParams.movementSpread;
    made.searchRotationSpeed = o.overrideSearchRotationSpeed ? o.searchRotationSpeed : radarParams.searchRotationSpeed;
    radarParams = made;
}

}  // namespace tavlin
