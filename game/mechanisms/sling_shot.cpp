/*
 * Previews and throws a stone from one shared set of numbers. Start builds a pool of dots and
 * works out the gravity the stone will feel; each aiming frame then adjusts the throw speeds and
 * lays the dots along the resulting curve. ShootBullet launches from the same muzzle with the same
 * speeds, so the flight follows the preview. The thrown stone is remembered until BulletGone
 * reports it, and that blocks further shots meanwhile.
 */
#include "game/mechanisms/sling_shot.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/aim_speeds.h"
#include "game/mechanisms/stone_beheviour.h"

namespace tavlin {

namespace {
constexpr float kSlingRadToDeg = 180.f / std::numbers::pi_v<float>;
}

void SlingShot::Awake() { instance_ = this; }

void SlingShot::OnDestroy() {
    // A newer slingshot may have taken the slot since, and its entry must survive this one's
    // destruction.
    if (instance_.get() == this) instance_ = nullptr;
}

void SlingShot::Start() {
    characterMotor = GetComponentInParent<CharacterMotor>();
    if (!characterMotor) characterMotor = GetComponent<CharacterMotor>();
    trajectoryPoints.clear();
    if (engine::GameObject* dotTemplate = trajectoryPointTemplate.get()) {
        engine::GameObject* points = nullptr;
        for (int i = 0; i < numOfTrajectoryPoints; ++i) {
            engine::GameObject* dot = engine::Instantiate(dotTemplate, nullptr, false);
            // A failed copy is skipped, so the list can end up shorter than numOfTrajectoryPoints.
            // A copy without a renderer is still listed, as a null entry that the users of the
            // list step over.
            if (!dot) continue;
            dot->SetActive(true);
            auto* sr = dot->GetComponent<engine::SpriteRenderer>();
            if (sr) sr->SetEnabled(false);
            if (!points) points = engine::GameObject::Create("Points");
            engine::Vector3 p = dot->transform()->position();
            dot->transform()->SetParent(points->transform(), true);
            // The depth set here lasts, because UpdateTrajectory moves a dot in x and y and keeps
            // its z.
            dot->transform()->SetPosition({p.x, p.y, -1});
            trajectoryPoints.emplace_back(sr);
        }
    }
    caster.SetLayerMask(characterMotor ? static_cast<int>(characterMotor->walkMask) : 0).SetTagCheck({"Block", "Ground"});
    float scale = 1;
    if (engine::GameObject* stone = bulletTemplate.get())
        if (auto* body = stone->GetComponent<engine::Rigidbody2D>()) scale = body->gravityScale();
    // Scaled by the stone's own gravity scale; with plain world gravity the dots would leave the
    // real flight path whenever that scale is not 1.
    gravityV = engine::Physics2D::gravity() * scale;
}

float SlingShot::Facing() const { return !characterMotor || characterMotor->isGoingRight() ? 1.f : -1.f; }

engine::Vector3 SlingShot::Muzzle(float f) const {
    engine::Vector3 at = transform()->position();
    return {at.x + f * shootingPoint.x, at.y + shootingPoint.y, at.z + shootingPoint.z};
}

void SlingShot::ChangeVelocity(engine::Vector2 stick, float f, float dt) {
    AimSpeeds{movingSpeedX, movingSpeedY, maxCurrentX, maxCurrentY}.Step(shootingVelocityX, shootingVelocityY, stick, f, dt);
}

void SlingShot::DrawShootingLine() {
    const float f = Facing();
    const float dt = engine::Time::deltaTime();
    ChangeVelocity(GameInputEvent::current().leftStick(), f, dt);
    UpdateTrajectory(Muzzle(f), {f * shootingVelocityX, shootingVelocityY, 0}, gravityV, dt);
    // Has to come after UpdateTrajectory, which moves the dots. With five dots or fewer, node
    // keeps its old value.
    if (trajectoryPoints.size() > kNodeDot)
        if (engine::SpriteRenderer* dot = trajectoryPoints[kNodeDot].get()) node = dot->transform()->position();
}

engine::Color SlingShot::ColorAt(float t) const {
    if (timelineColor.empty()) return {1, 1, 1, 1};
    if (timelineColor.size() == 1) return timelineColor.front();
    // With three keys and t = 0.75, scaled is 1.5, so the result lies halfway between keys 1 and
    // 2. At t = 1 the index is held at 1 and the blend becomes 1, which gives the last key without
    // reading past the end.
    const float scaled = std::clamp(t, 0.f, 1.f) * static_cast<float>(timelineColor.size() - 1);
    const size_t i = std::min(static_cast<size_t>(scaled), timelineColor.size() - 2);
    return engine::Color::Lerp(timelineColor[i], timelineColor[i + 1], scaled - static_cast<float>(i));
}

bool SlingShot::DotBlocked(engine::Vector2 at) {
    if (!caster.CirlceOverlap2D(at, kDotRadius)) return false;
    engine::GameObject* flying = bulletShot.get();
    engine::GameObject* stoneTemplate = bulletTemplate.get();
    while (caster.GetNext()) {
        engine::Collider2D* c = caster.CurrentCollider();
        if (!c || c->isTrigger()) continue;
        // The stone in flight and its template do not count as ground; otherwise the line would
        // break off wherever they overlap it.
        if (c->gameObject() == flying || c->gameObject() == stoneTemplate) continue;
        return true;
    }
    return false;
}

void SlingShot::UpdateTrajectory(engine::Vector3 p0, engine::Vector3 v, engine::Vector2 g, float dt) {
    // The phase slides each dot towards the place of the next one. When it wraps from 1 to 0, dot
    // i jumps back just as dot i - 1 arrives at its place, so the line seems to flow without a
    // break.
    trajectoryUpdate = std::fmod(trajectoryUpdate + dt, 1.f);
    bool hidden = false;
    const size_t count = std::min(trajectoryPoints.size(), static_cast<size_t>(std::max(numOfTrajectoryPoints, 0)));
    for (size_t i = 0; i < count; ++i) {
        engine::SpriteRenderer* dot = trajectoryPoints[i].get();
        if (!dot) continue;
        if (hidden) {
            dot->SetEnabled(false);
            continue;
        }
        // With phase 0.5, dot 5 stands at 6.5 * 0.05 = 0.325 seconds of flight. At speeds (10, 10)
        // and a gravity of -10 that is 3.25 across and about 2.72 up from the muzzle.
        const float phase = trajectoryUpdate + static_cast<float>(i) + 1;
        const float t = phase * kDotSpacing;
        const engine::Vector3 at{p0.x + v.x * t + 0.5f * g.x * t * t, p0.y + v.y * t + 0.5f * g.y * t * t,
                                 dot->transform()->position().z};
        dot->transform()->SetPosition(at);
        // The slope of the curve at t plus a quarter turn: equal speeds at t = 0 give 45 + 90 =
        // 135. A vertical throw has no slope to divide by and takes 90.
        const float angle = v.x != 0 ? std::atan((v.y + g.y * t) / v.x) * kSlingRadToDeg + 90 : 90.f;
        dot->transform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
        // The last dot's share can pass 1, since phase reaches the dot count plus a fraction;
        // ColorAt clamps it.
        dot->SetColor(ColorAt(phase / static_cast<float>(std::max(numOfTrajectoryPoints, 1))));
        if (DotBlocked({at.x, at.y})) {
            // From here on the loop just switches dots off, without moving or testing them.
            hidden = true;
            dot->SetEnabled(false);
        } else {
            dot->SetEnabled(true);
        }
    }
}

void SlingShot::ShootBullet() {
    if (bulletShot || !bulletTemplate) return;
    const float f = Facing();
    engine::GameObject* stone = engine::Instantiate(bulletTemplate.get(), Muzzle(f), engine::Quaternion::identity());
    if (!stone) return;
    stone->SetActive(true);
    bulletShot = stone;
    engine::Log::Info(gameObject()->name() + " shoots a stone");
    if (auto* b = stone->GetComponent<StoneBeheviour>()) b->SetVelocity({f * shootingVelocityX, shootingVelocityY, 0});
}

// Puts the speeds back to their starting values, so a throw has to come before this call to use
// the aimed speeds.
void SlingShot::StopShooting() {
    shootingVelocityX = startingShootingX;
    shootingVelocityY = startingShootingY;
    for (auto& dot : trajectoryPoints)
        if (dot) dot->SetEnabled(false);
}

void SlingShot::BulletGone(engine::GameObject* stone) {
    // Compared first, so that the end of some other stone does not free the slingshot while its
    // own is still flying.
    if (bulletShot.get() == stone) bulletShot = nullptr;
}

}  // namespace tavlin
