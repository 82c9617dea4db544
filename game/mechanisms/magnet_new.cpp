/*
 * Moves a crane whose rope travels as a whole. The move calls ramp two speeds, one sideways and
 * one vertical, and share gotInput, so one call counts per physics step. FixedUpdate brakes both
 * speeds when no call came, then applies the sideways move before the vertical one. The vertical
 * speed moves the rope's own object, not its length.
 */
#include "game/mechanisms/magnet_new.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/mechanisms/pull_push.h"

namespace tavlin {

void MagnetNEW::MoveLeftRight(float direction) {
    if (gotInput) return;
    gotInput = true;
    movementLeftRight = engine::Mathf::MoveTowards(movementLeftRight, leftRightSpeed * direction,
                                                   engine::Time::fixedDeltaTime() * speedCatchupSpeed);
}

// Up and down run at the sideways top speed: this crane has no speed of its own for them.
void MagnetNEW::MoveUpDown(float direction) {
    // A sideways call earlier in the same step has already set this flag, and the vertical call is
    // then ignored.
    if (gotInput) return;
    gotInput = true;
    movementUpDown = engine::Mathf::MoveTowards(movementUpDown, leftRightSpeed * direction,
                                                engine::Time::fixedDeltaTime() * speedCatchupSpeed);
}

void MagnetNEW::FixedUpdate() {
    const float h = engine::Time::fixedDeltaTime();
    if (!gotInput) {
        movementLeftRight = engine::Mathf::MoveTowards(movementLeftRight, 0, speedCatchupSpeed * h);
        movementUpDown = engine::Mathf::MoveTowards(movementUpDown, 0, speedCatchupSpeed * h);
    }
    gotInput = false;
    if (movementLeftRight != 0) MoveSideways(movementLeftRight, h);
    if (movementUpDown != 0 && rope) {
        engine::Vector3 at = rope->transform()->position();
        float y = at.y + h * movementUpDown;
        rope->lastMoveLeftRight = true;
        // A step that would leave the band is dropped, not shortened. With craneY 20 and bounds -8
        // and -2 the band is 12 to 18: a target of 18.1 leaves the rope where it is.
        if (y >= craneY() + ropeDownBound.y && y <= craneY() + ropeUpBound.y) {
            if (auto* body = rope->GetComponent<engine::Rigidbody2D>())
                body->MovePosition({at.x, y});
            else
                rope->transform()->SetPosition({at.x, y, at.z});
        }
    }
}

// False without a rope.
bool MagnetNEW::CanMoveSideways() const {
    return rope && rope->transform()->position().y > craneY() + ropeLeftRightBound.y;
}

// Shifts the segments by dx from the first one on, stopping at the first that hangs 1 or more
// below the trolley, and returns that index. The last segment is never shifted. With the trolley
// at y 10 and segments at 9.8, 9.4, 9 and 8.6, two shift and the result is 2.
int MagnetNEW::AfterSidewaysMove(float dx) {
    const float trolleyY = leftRightMovingPart->position().y;
    const int last = static_cast<int>(rope->ropeSegments.size()) - 1;
    int i = 0;
    for (; i < last; ++i) {
        auto* body = rope->ropeSegments[i] ? rope->ropeSegments[i]->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!body || body->position().y <= trolleyY - 1) break;
        body->SetPosition(body->position() + engine::Vector2{dx, 0});
    }
    return i;
}

// Switches off only the handle component; its object stays active.
void MagnetNEW::SettleCaught(engine::GameObject* caught) {
    if (auto* handle = caught->GetComponentInChildren<PullPush>(true)) handle->SetEnabled(false);
}

void MagnetNEW::OnDeliver(engine::GameObject* delivered) { engine::Destroy(delivered); }

}  // namespace tavlin
