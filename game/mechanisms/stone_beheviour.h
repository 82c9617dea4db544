#pragma once
// StoneBeheviour: a slingshot stone in flight. Its picture turns along the flight curve, it
// alerts every enemy within reach each frame (StoneHit), counts bounces (a rolling stone keeps
// adding them) and goes away after too many bounces or too long without one. A plain stone is
// destroyed and frees its slingshot; a pooled one goes back to its pool. Either way it answers
// IPoolable, so whoever catches a stone can send it back.
#include <functional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/overlap_non_alloc.h"
#include "game/pools/poolable.h"

namespace tavlin {

class AudioSourceControl;
class Pool;

class StoneBeheviour : public engine::Behaviour, public IPoolable {
public:
    using voidDelegate = std::function<void()>;
    static constexpr float kAlertRadius = 1;
    static constexpr int kAlertSlots = 16;
    static constexpr int kRollingSteps = 2;  // contact steps after which each step is a bounce

    // Listeners of a stone hitting something; a token removes one.
    static int AddOnStoneHit(voidDelegate listener);
    static void RemoveOnStoneHit(int token);
    static void RaiseOnStoneHit();

    float timePassed = 0;  // since the shot or the last bounce
    int timeBounced = 0;
    int maxTimeBounced = 10;
    float maxTimeWithoutBounce = 5;
    float correction = 0;  // 0 or 180 degrees
    engine::Vector3 initialVelocity;
    float gravityWind = 0;
    int rollingCounter = 0;
    engine::Ref<AudioSourceControl> control;
    int guid = 0;  // frame of the shot

    template <class V> void Fields(V& v) {
        v("maxTimeBounced", maxTimeBounced);
        v("maxTimeWithoutBounce", maxTimeWithoutBounce);
        v("control", control);
    }

    void SetVelocity(engine::Vector3 pVelocity);
    // The rotation of the picture along the curve now, degrees; a vertical throw keeps the
    // present rotation.
    float FlightAngle(float present) const;
    void SetPool(Pool*) override {}
    void ReturnToPool() override;

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

protected:
    bool returned_ = false;  // already sent away this flight

private:
    void AlertEnemies();
    OverlapNonAlloc near_{kAlertSlots};
};

class PooledStoneBehaviour : public StoneBeheviour {
public:
    engine::Ref<Pool> pool;

    void SetPool(Pool* p) override;
    void ReturnToPool() override;
};

// Returns a pooled projectile when it meets one of the scroller duel's targets.
class PoolableBulletDestroyRules : public engine::Behaviour {
public:
    IPoolable* poolable = nullptr;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Check(engine::GameObject* other);
};

// The scroller duel's targets, as the stones recognise them.
class Monster : public engine::Behaviour {
public:
    bool changeBackground = false;
    template <class V> void Fields(V& v) { v("changeBackground", changeBackground); }
};
class VunerableSpot : public engine::Behaviour {};
class BreakablePipePart : public engine::Behaviour {};
class RedBallPoint : public engine::Behaviour {};

}  // namespace tavlin
