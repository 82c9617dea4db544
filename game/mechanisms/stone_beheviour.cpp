/*
 * Runs a stone from its launch to its removal. SetVelocity stores the launch values, Update ages
 * the stone, alerts enemies and turns the picture, and the collision callbacks count bounces until
 * Update finds a limit passed and calls ReturnToPool. That call is virtual: a plain stone is
 * destroyed, a pooled one handed back for reuse. The returned_ flag ties it together, since an
 * enemy or a target can send the stone away in the middle of a frame.
 */
#include "game/mechanisms/stone_beheviour.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/audio/audio_source_control.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/mechanisms/sling_shot.h"
#include "game/pools/pool.h"

namespace tavlin {

namespace {

constexpr float kStoneRadToDeg = 180.f / std::numbers::pi_v<float>;

struct StoneHitListeners {
    std::vector<std::pair<int, StoneBeheviour::voidDelegate>> list;
    // Tokens start at 1 and are not reused, so 0 never names a listener.
    int next = 1;
};
StoneHitListeners& StoneListeners() {
    static StoneHitListeners listeners;
    return listeners;
}

}  // namespace

int StoneBeheviour::AddOnStoneHit(voidDelegate listener) {
    StoneHitListeners& l = StoneListeners();
    l.list.emplace_back(l.next, std::move(listener));
    return l.next++;
}

void StoneBeheviour::RemoveOnStoneHit(int token) {
    std::erase_if(StoneListeners().list, [token](const auto& entry) { return entry.first == token; });
}

// Since a copy is walked, a listener added during the call first hears the next hit, and one
// removed by an earlier listener is still called this time.
void StoneBeheviour::RaiseOnStoneHit() {
    StoneHitListeners& l = StoneListeners();
    if (l.list.empty()) return;
    // A listener may remove itself while it runs.
    auto copy = l.list;
    for (auto& [token, fn] : copy)
        if (fn) fn();
}

void StoneBeheviour::OnEnable() {
    guid = engine::Time::frameCount();
    // A pooled stone is the same object on every flight, so the flag from its last return must be
    // cleared or Update would ignore it.
    returned_ = false;
    near_.SetLayerMask(static_cast<int>(engine::Physics2D::kAllLayers));
}

void StoneBeheviour::SetVelocity(engine::Vector3 v) {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body) body->SetVelocity({v.x, v.y});
    initialVelocity = v;
    // The body's gravity scale is included so that FlightAngle bends the way the body really
    // falls.
    gravityWind = engine::Physics2D::gravity().y * (body ? body->gravityScale() : 1.f);
    returned_ = false;
}

float StoneBeheviour::FlightAngle(float present) const {
    // Straight up or down there is no curve to follow.
    if (initialVelocity.x == 0) return present;
    // atan covers only half a circle, so the direction of travel picks the other half. A throw of
    // (10, 10) starts at 180 + 45 = 225 and, with gravityWind -10, reaches 180 after one second;
    // (-10, 10) starts at -45.
    const float c = initialVelocity.x < 0 ? 0.f : 180.f;
    return c + std::atan((initialVelocity.y + gravityWind * timePassed) / initialVelocity.x) * kStoneRadToDeg;
}

void StoneBeheviour::AlertEnemies() {
    const engine::Vector3 at = transform()->position();
    if (!near_.CirlceOverlap2D({at.x, at.y}, kAlertRadius)) return;
    InteractionEventArguments args{InteractionEventArguments::EventType::StoneHit, gameObject()};
    while (near_.GetNext()) {
        engine::Collider2D* c = near_.CurrentCollider();
        auto* enemy = c ? c->gameObject()->GetComponent<EnemyController>() : nullptr;
        if (!enemy || !enemy->senses) continue;
        // An enemy that stays within reach is called again on every frame, not once per stone.
        enemy->senses->CallSafeInteraction(this, args);
        // The enemy may have sent the stone back already.
        if (returned_) return;
    }
}

void StoneBeheviour::Update() {
    if (!ReadinessGate::gameplayReady() || returned_) return;
    timePassed += engine::Time::deltaTime();
    AlertEnemies();
    // AlertEnemies may have ended the flight, and a returned stone must not be turned or returned
    // again.
    if (returned_) return;
    if (initialVelocity.x != 0) correction = initialVelocity.x < 0 ? 0.f : 180.f;
    const float present = transform()->eulerAngles().z;
    transform()->SetRotation(engine::Quaternion::Euler(0, 0, FlightAngle(present)));
    if (timePassed > maxTimeWithoutBounce || timeBounced > maxTimeBounced) ReturnToPool();
}

void StoneBeheviour::OnCollisionEnter2D(const engine::Collision2D& collision) {
    rollingCounter = 0;
    // Restarts both the limit on time without a bounce and the curve that FlightAngle follows.
    timePassed = 0;
    ++timeBounced;
    if (collision.collider)
        if (auto* surface = collision.collider->gameObject()->GetComponent<SoundWhenHit>(); surface && control)
            control->Play(surface->sound);
    RaiseOnStoneHit();
}

void StoneBeheviour::OnCollisionStay2D(const engine::Collision2D&) {
    // The first two contact steps after a hit are free. With a limit of 10, the hit itself makes 1
    // and the twelfth step makes 11, after which Update removes the stone.
    if (++rollingCounter > kRollingSteps) ++timeBounced;
}

void StoneBeheviour::ReturnToPool() {
    if (returned_) return;
    // Set before anything else, so a second call during the same flight does nothing.
    returned_ = true;
    SlingShot* sling = nullptr;
    if (CharacterControler* girl = CharacterControler::girl.get()) sling = girl->GetComponentInChildren<SlingShot>(true);
    // Without a girl, or when she has no slingshot, the last one created is told instead.
    if (!sling) sling = SlingShot::instance();
    if (sling) sling->BulletGone(gameObject());
    engine::Log::Info("Stone removed after " + std::to_string(timeBounced) + " bounces");
    engine::Destroy(gameObject());
}

void PooledStoneBehaviour::SetPool(Pool* p) { pool = p; }

void PooledStoneBehaviour::ReturnToPool() {
    if (returned_) return;
    returned_ = true;
    // The counters are cleared because this object will fly again; a plain stone is destroyed and
    // needs no such reset.
    timePassed = 0;
    timeBounced = 0;
    if (Pool* p = pool.get()) p->Return(gameObject());
}

void PoolableBulletDestroyRules::Awake() { poolable = GetComponent<IPoolable>(); }

// Both contact callbacks lead here, so a target works as a solid body or as a trigger. Without an
// IPoolable on the same object, nothing is returned.
void PoolableBulletDestroyRules::Check(engine::GameObject* other) {
    if (!other || !poolable) return;
    if (other->GetComponent<Monster>() || other->GetComponent<VunerableSpot>() || other->GetComponent<BreakablePipePart>() ||
        other->GetComponent<RedBallPoint>())
        poolable->ReturnToPool();
}

void PoolableBulletDestroyRules::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Check(collision.collider->gameObject());
}

void PoolableBulletDestroyRules::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) Check(other->gameObject());
}

}  // namespace tavlin
