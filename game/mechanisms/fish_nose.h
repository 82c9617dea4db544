#pragma once
// FishNose: a trigger on a moving body. It switches a breaker's joint on when the breaker comes
// into the trigger, and breaks it when the breaker strays out of a box or the nose reaches its
// finishing height.
#include "engine/math/rect.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/mechanisms/distance_joint_breaker.h"
#include "game/mechanisms/look_at_item.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class FishNose : public engine::Behaviour {
public:
    static constexpr float TIME_NEXT_ENABLE = 0.5f;  // seconds after a break without a new joint

    engine::Ref<LookAtItem> lookat;
    engine::Ref<DistanceJointBreaker> breaker;
    engine::Rect breakRect;  // centre offset and size around the trigger's centre
    engine::Ref<engine::Collider2D> trigger;
    bool finished = false;
    engine::Ref<GameplayAction> onFinished;
    engine::Ref<engine::Transform> finishedPoint;
    float timeLastDisable = -1e9f;

    template <class V> void Fields(V& v) {
        v("lookat", lookat);
        v("breaker", breaker);
        v("breakRect", breakRect);
        v("trigger", trigger);
        v("finished", finished);
        v("onFinished", onFinished);
        v("finishedPoint", finishedPoint);
        v("timeLastDisable", timeLastDisable);
    }

    void OnTriggerEnter2D(engine::Collider2D* other) override { TakeJoint(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { TakeJoint(other); }
    void FixedUpdate() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void TakeJoint(engine::Collider2D* other);
    void OnBroken();
    void Unsubscribe();

    // The breaker this nose listens to; one subscription per switch-on, so a break is heard once.
    engine::Ref<DistanceJointBreaker> subscribed_;
    int token_ = -1;
};

}  // namespace tavlin
