/*
 * Drives a torch beam and the spot it throws on the ground. StartUp waits for the readiness gate,
 * subscribes to the skeleton's colour cues and measures the spot; FixedUpdate does nothing until
 * that is done. Each step then casts the centre ray first, since its ground point is the fallback
 * for both edge rays. The casts share one buffer, so a result has to be copied out before the next
 * cast. Colour comes from the cues and opacity from the distance, and neither path overwrites the
 * other's part.
 */
#include "game/enemies/policeman_light.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/characters/animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

constexpr float kTorchDegToRad = 0.017453292519943295f;

// v turned by `degrees` about the axis out of the screen.
engine::Vector2 TorchTurn(engine::Vector2 v, float degrees) {
    // The standard plane rotation, counterclockwise for positive degrees: (1, 0) turned by 90
    // becomes (0, 1).
    const float c = std::cos(degrees * kTorchDegToRad), s = std::sin(degrees * kTorchDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector2 TorchFlat(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

bool PolicemanLight::isGround(const engine::Collider2D* collider) {
    return collider && (collider->CompareTag("Ground") || collider->CompareTag("DroneGround"));
}

// The pointer returned leads into `raycasts`, so it is good only until the next cast refills the
// buffer.
const engine::RaycastHit2D* PolicemanLight::FirstGround(int hits) const {
    for (int i = 0; i < hits; ++i)
        if (isGround(raycasts[static_cast<size_t>(i)].collider)) return &raycasts[static_cast<size_t>(i)];
    return nullptr;
}

engine::Vector2 PolicemanLight::findPointOfContact(engine::Vector2 start, engine::Vector2 end,
                                                   engine::Vector2 replacement) {
    const int hits = engine::Physics2D::LinecastAll(start, end, raycasts, lightCircleMask);
    const engine::RaycastHit2D* ground = FirstGround(hits);
    return ground ? ground->point : replacement;
}

void PolicemanLight::SetSpriteSize(float desiredSize) {
    engine::SpriteRenderer* spot = lightCircle.get();
    // A width of zero means the spot has not been measured, and dividing by it would give no
    // usable scale.
    if (!spot || initialWidth <= 0) return;
    // With an initial width of 2, a desired size of 2.5 gives scale 1.25, while 4 would give 2 and
    // is held at 1.5.
    const float scale = std::min(desiredSize / initialWidth, kMaxSpotScale);
    spot->transform()->SetLocalScale({scale, scale, 1});
}

void PolicemanLight::SetSpriteColor(float fraction) {
    engine::SpriteRenderer* spot = lightCircle.get();
    if (!spot) return;
    engine::Color c = spot->color();
    // With maxAlpha 0.2, ground at fraction 0 gives opacity 1, at 0.5 gives 0.2 + 0.8 * 0.5 = 0.6,
    // and at 1 gives 0.2.
    c.a = maxAlpha + (1 - maxAlpha) * (1 - fraction);
    spot->SetColor(c);
    if (gameObject()->name() == "DEBUG") engine::Log::Error(std::to_string(fraction));
}

void PolicemanLight::Start() { StartRoutine(StartUp()); }

engine::Routine PolicemanLight::StartUp() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    Animations* skeleton = controller ? controller->animator.get() : nullptr;
    if (!controller) {
        engine::Log::Error("Enemy Controller is null for " + gameObject()->name());
    } else if (skeleton) {
        // The callback holds a Ref and tests it on each cue, so a cue arriving after the light is
        // gone does nothing.
        engine::Ref<PolicemanLight> self = this;
        skeletonToken_ = skeleton->SubscribeSkeletonEvent([self](const std::string& name) {
            if (!self) return;
            if (name == "Lamp_Red") self->OnSkeletonEvent(true);
            else if (name == "Lamp_white") self->OnSkeletonEvent(false);
        });
    }
    if (engine::SpriteRenderer* spot = lightCircle.get()) {
        if (lightCircleMask == 0) lightCircleMask = 1u << spot->gameObject()->layer();
        // Measured before started_ lets FixedUpdate rescale the spot; a later reading would
        // include that scale and distort the sizes worked out from it.
        initialWidth = spot->bounds().size().x;
    }
    started_ = true;
}

void PolicemanLight::OnSkeletonEvent(bool red) {
    const engine::Color to = red ? redLightColor : engine::Color::white();
    if (engine::SpriteRenderer* cone = lightCone.get()) cone->SetColor(to);
    // The spot keeps its own alpha, which SetSpriteColor sets from the distance to the ground.
    if (engine::SpriteRenderer* spot = lightCircle.get()) spot->SetColor({to.r, to.g, to.b, spot->color().a});
}

void PolicemanLight::FixedUpdate() {
    engine::SpriteRenderer* spot = lightCircle.get();
    // Runs whatever the readiness gate says, once the spot's width is known.
    if (!spot || !started_) return;
    const engine::Transform* t = transform();
    const engine::Vector2 r = TorchFlat(t->TransformVector(engine::Vector3::right()));
    const engine::Vector2 u = TorchFlat(t->TransformVector(engine::Vector3::up()));
    const engine::Vector2 origin = TorchFlat(t->position()) + r * correction.x + u * correction.y;
    const CharacterMotor* motor = controller ? controller->motor.get() : nullptr;
    const float a = angleCorrection * static_cast<float>(motor ? motor->direction() : 1);
    // With maxDistance 10, spread 30 and no tilt, the edge rays are 15 long and turned 15 degrees
    // to either side of the centre ray.
    const engine::Vector2 edgeA = origin + TorchTurn(r * (maxDistance * kEdgeLength), a + spread / 2);
    const engine::Vector2 edgeB = origin + TorchTurn(r * (maxDistance * kEdgeLength), a - spread / 2);
    const engine::Vector2 centreEnd = origin + TorchTurn(r * maxDistance, a);

    const int hits = engine::Physics2D::LinecastAll(origin, centreEnd, raycasts, lightCircleMask);
    const engine::RaycastHit2D* ground = FirstGround(hits);
    engine::GameObject* spotObject = spot->gameObject();
    if (!ground) {
        spotObject->SetActive(false);
        return;
    }
    // Point and fraction are copied here because the edge casts below refill the buffer that
    // `ground` points into.
    const engine::Vector2 centre = ground->point;
    const float fraction = ground->fraction;
    if (!spotObject->activeSelf()) spotObject->SetActive(true);

    const engine::Vector2 pa = findPointOfContact(origin, edgeA, centre);
    const engine::Vector2 pb = findPointOfContact(origin, edgeB, centre);
    // An edge ray that finds no ground hands back `centre` itself, so exact equality is enough to
    // detect the miss.
    const bool edgeMissed = pa == centre || pb == centre;
    const engine::Vector2 at = edgeMissed ? centre : (pa + pb) * 0.5f;
    spot->transform()->SetPosition({at.x, at.y, 0});
    float size = std::fabs(pa.x - pb.x);
    // With one edge missing, the distance from the centre to the other edge is only half the spot.
    // Centre x 5 and an edge at 4 give 1, doubled to 2. With both edges found, at 4 and 7, the
    // size is 3 and the spot sits at 5.5.
    if (edgeMissed) size *= 2;
    SetSpriteSize(size);
    SetSpriteColor(fraction);
}

void PolicemanLight::OnDestroy() {
    Animations* skeleton = controller ? controller->animator.get() : nullptr;
    // The token is still zero if StartUp did not get as far as subscribing, and then there is
    // nothing to remove.
    if (skeleton && skeletonToken_) skeleton->UnsubscribeSkeletonEvent(skeletonToken_);
}

}  // namespace tavlin
