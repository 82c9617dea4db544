/*
 * Drives a crane's trolley and rope from steering calls and posts the matching sounds.
 * MoveLeftRight and MoveUpDown share the gotInput flag, so the first call between two physics
 * steps counts and later ones return at once. FixedUpdate clears the flag, brakes the trolley when
 * no call came, then either moves it sideways or holds it inside its bounds. The other overrides
 * add sounds and the handling of the load to CraneMagnet.
 */
#include "game/mechanisms/magnet.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/sound/sound_engine.h"
#include "game/mechanisms/pull_push.h"

namespace tavlin {

namespace {

// An empty event name or a missing object means no sound.
void MagnetPost(const std::string& event, engine::GameObject* on) {
    if (!event.empty() && on) engine::SoundEngine::PostEvent(event, on);
}

}  // namespace

void Magnet::PostOnTrolley(const std::string& event) {
    MagnetPost(event, leftRightMovingPart ? leftRightMovingPart->gameObject() : nullptr);
}

void Magnet::Start() {
    if (rope) {
        rope->upDownStartEvent = upDownStartEvent;
        rope->upDownStopEvent = upDownStopEvent;
    }
    CraneMagnet::Start();
}

void Magnet::MoveLeftRight(float direction) {
    if (gotInput) return;
    gotInput = true;
    float before = movementLeftRight;
    movementLeftRight = engine::Mathf::MoveTowards(movementLeftRight, leftRightSpeed * direction,
                                                   engine::Time::deltaTime() * speedCatchupSpeed);
    // Posted only on the change from rest to motion, so the loop is not started again on each
    // call; FixedUpdate posts the stop once braking reaches zero.
    if (before == 0 && movementLeftRight != 0) PostOnTrolley(leftRightStartEvent);
}

void Magnet::MoveUpDown(float direction) {
    if (gotInput) return;
    gotInput = true;
    if (!rope) return;
    // Both checks need the rope's speed from before this call, so they come ahead of Increase and
    // Decrease.
    bool changes = rope->willItExpand(direction);
    if (rope->ropeSpeed == 0 && changes) PostOnTrolley(upDownStartEvent);
    if (rope->ropeSpeed != 0 && !changes) PostOnTrolley(upDownStopEvent);
    if (direction < 0)
        rope->Increase(upDownSpeed);
    else
        rope->Decrease(upDownSpeed);
}

void Magnet::FixedUpdate() {
    const float h = engine::Time::fixedDeltaTime();
    if (!gotInput) {
        float before = movementLeftRight;
        movementLeftRight = engine::Mathf::MoveTowards(movementLeftRight, 0, speedCatchupSpeed * h);
        if (before != 0 && movementLeftRight == 0) PostOnTrolley(leftRightStopEvent);
    }
    gotInput = false;
    if (movementLeftRight != 0) {
        MoveSideways(movementLeftRight, h);
        return;
    }
    // At rest, a trolley outside its rail is stopped and put back on the nearer end. With craneX
    // 10 and bounds -4 and 6 the rail runs from 6 to 16, so 17 becomes 16.
    if (!leftRightMovingPart) return;
    engine::Vector2 at = leftRightMovingPart->position();
    float lo = craneX() + leftBound.x, hi = craneX() + rightBound.x;
    if (at.x > hi || at.x < lo) {
        leftRightMovingPart->SetVelocity({0, 0});
        leftRightMovingPart->SetPosition({at.x > hi ? hi : lo, at.y});
    }
}

void Magnet::OnPushAgainstBound() { PostOnTrolley(leftRightStopEvent); }

int Magnet::AfterSidewaysMove(float) {
    rope->FixLength();
    return 0;
}

void Magnet::AnnounceCatch(engine::GameObject* caught) {
    MagnetPost(catchEvent, caught);
    if (onBarrelCatched) onBarrelCatched->Action(caught);
}

void Magnet::SettleCaught(engine::GameObject* caught) {
    if (auto* body = caught->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (auto* handle = caught->GetComponentInChildren<PullPush>(true)) handle->gameObject()->SetActive(false);
}

void Magnet::OnDeliver(engine::GameObject* delivered) {
    MagnetPost(deliverEvent, topOfMagnet ? topOfMagnet->gameObject() : nullptr);
    delivered->SetActive(false);
}

}  // namespace tavlin
