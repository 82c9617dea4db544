/*
 * Trigger contacts, on entry and while staying, look for a breaker, switch its joint on and
 * subscribe to its break event. The physics step then decides when to break that joint. When the
 * event reports a break, the nose stamps the time, unsubscribes and turns the look-at off; the
 * stamp delays the next joint.
 */
#include "game/mechanisms/fish_nose.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"

namespace tavlin {

void FishNose::TakeJoint(engine::Collider2D* other) {
    // Stay contacts keep arriving, so without the wait a broken joint would come straight back:
    // after a break at 10.0, contacts are refused until 10.5.
    if (finished || !other || engine::Time::time() - timeLastDisable < TIME_NEXT_ENABLE) return;
    auto* found = other->gameObject()->GetComponent<DistanceJointBreaker>();
    if (!found || !found->joint) return;
    breaker = found;
    engine::Log::Error("Joint enabled");
    // Repeated contacts find the joint already on and must not restart its time or run the action
    // again.
    if (!found->joint->enabled()) {
        found->lastTimeEnabled = engine::Time::time();
        if (found->onEnableJoint) found->onEnableJoint->Action(found->gameObject());
    }
    found->joint->SetEnabled(true);
    if (lookat) lookat->SetEnabled(true);
    if (subscribed_.get() != found) {
        Unsubscribe();
        subscribed_ = found;
        token_ = found->OnJointBroken.Subscribe([this] { OnBroken(); });
    }
}

void FishNose::Unsubscribe() {
    if (subscribed_ && token_ >= 0) subscribed_->OnJointBroken.Unsubscribe(token_);
    subscribed_ = nullptr;
    token_ = -1;
}

// The breaker has already fired its own onDisableJoint: the nose only lets go.
void FishNose::OnBroken() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetAngularVelocity(0);
    timeLastDisable = engine::Time::time();
    engine::Log::Error("Joint broken");
    Unsubscribe();
    if (lookat) lookat->SetEnabled(false);
}

void FishNose::FixedUpdate() {
    if (finished || !trigger) return;
    engine::Vector3 centre = trigger->bounds().center;
    if (finishedPoint && centre.y >= finishedPoint->position().y) {
        // Set before the break, so later contacts cannot switch a joint on again.
        finished = true;
        if (breaker) breaker->BreakJoint();
        if (onFinished) onFinished->Action(gameObject());
        return;
    }
    if (!breaker || !breaker->joint || !breaker->joint->enabled()) return;
    // With the trigger at (2, 1), offset (0, -1) and size (4, 2), the box spans x 0 to 4 and y -1
    // to 1; a breaker exactly on the edge keeps its joint.
    engine::Vector2 mid = breakRect.center() + engine::Vector2{centre.x, centre.y};
    engine::Vector2 half = breakRect.size() * 0.5f;
    engine::Vector3 at = breaker->transform()->position();
    if (at.x < mid.x - half.x || at.x > mid.x + half.x || at.y < mid.y - half.y || at.y > mid.y + half.y)
        breaker->BreakJoint();
}

}  // namespace tavlin
