#pragma once
// SlingShot: the girl's slingshot. While she aims, the stick shapes the throw speeds and a
// dotted ballistic line shows the flight (dots inside walkable ground hide the rest of the
// line); a shot throws one stone, and no second one while it flies. `instance` is the last one
// created.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/overlap_non_alloc.h"

namespace engine {
class SpriteRenderer;
}

namespace tavlin {

class CharacterMotor;

class SlingShot : public engine::Behaviour {
public:
    static constexpr int kCasterSlots = 25;
    static constexpr float kDotRadius = 0.2f;
    static constexpr float kDotSpacing = 0.05f;  // seconds of flight between two dots
    static constexpr int kNodeDot = 5;           // the aiming target

    static SlingShot* instance() { return instance_.get(); }

    bool canUse = true;  // the slingshot may be aimed now
    engine::Ref<engine::GameObject> trajectoryPointTemplate;
    engine::Ref<engine::GameObject> bulletTemplate;  // the stone
    float shootingVelocityX = 10;  // always positive; the facing gives the sign
    float shootingVelocityY = 10;
    float movingSpeedX = 5;  // per second at full stick
    float movingSpeedY = 3;
    float startingShootingX = 10;
    float startingShootingY = 10;
    float maxCurrentX = 20;
    float maxCurrentY = 20;
    engine::Vector3 node;  // the sixth dot
    engine::Ref<engine::GameObject> bulletShot;  // the stone in flight
    engine::Vector3 shootingPoint;  // muzzle offset; x mirrored by the facing
    std::vector<engine::Color> timelineColor;  // evenly spaced colour keys along the line
    float platformDelay = 0.75f;
    std::vector<engine::Ref<engine::SpriteRenderer>> trajectoryPoints;
    int numOfTrajectoryPoints = 30;
    engine::Vector2 gravityV;
    OverlapNonAlloc caster{kCasterSlots};
    engine::Ref<CharacterMotor> characterMotor;
    float trajectoryUpdate = 0;  // phase of the moving dots, [0, 1)

    template <class V> void Fields(V& v) {
        v("canUse", canUse);
        v("trajectoryPointTemplate", trajectoryPointTemplate);
        v("bulletTemplate", bulletTemplate);
        v("shootingVelocityX", shootingVelocityX);
        v("shootingVelocityY", shootingVelocityY);
        v("movingSpeedX", movingSpeedX);
        v("movingSpeedY", movingSpeedY);
        v("startingShootingX", startingShootingX);
        v("startingShootingY", startingShootingY);
        v("maxCurrentX", maxCurrentX);
        v("maxCurrentY", maxCurrentY);
        v("shootingPoint", shootingPoint);
        v("timelineColor", timelineColor);
        v("platformDelay", platformDelay);
        v("numOfTrajectoryPoints", numOfTrajectoryPoints);
    }

    // One aiming frame: the stick changes the speeds, the dots are laid.
    void DrawShootingLine();
    // Stick (x, y) over dt for a girl facing f (+1 right): the speeds move by it, staying
    // strictly inside their bounds.
    void ChangeVelocity(engine::Vector2 stick, float f, float dt);
    void UpdateTrajectory(engine::Vector3 initialPosition, engine::Vector3 initialVelocity, engine::Vector2 gravity,
                          float dt);
    void ShootBullet();
    void StopShooting();
    void KillAll() { StopShooting(); }
    bool isBulletFlying() const { return bulletShot.get() != nullptr; }
    // The stone is gone (a plain stone tells its slingshot).
    void BulletGone(engine::GameObject* stone);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float Facing() const;
    engine::Vector3 Muzzle(float f) const;
    engine::Color ColorAt(float t) const;
    bool DotBlocked(engine::Vector2 at);
    static inline engine::Ref<SlingShot> instance_;
};

}  // namespace tavlin
