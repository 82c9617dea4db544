/*
 * Moves a crane's trolley along its rail and handles the barrel on its magnet. Start subscribes to
 * two messengers: a collision on the magnet top leads through Catch to Hold, and a trigger contact
 * in the slot leads to Deliver. The barrel reference is the shared state: while it is set nothing
 * else is caught, and saving writes its id. Derived cranes supply the chain and the steps around
 * moving, catching and delivering through the virtual methods.
 */
#include "game/mechanisms/crane_magnet.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/barrel.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct CraneMagnetSaveData {
    StringTouple barrelID = StringTouple::Empty;  // the held barrel's transform, or none

    template <class V> void SaveFields(V& v) { v("barrelID", barrelID); }
};

}  // namespace

void CraneMagnet::Start() {
    std::vector<engine::Collider2D*> own = gameObject()->GetComponentsInChildren<engine::Collider2D>(true);
    for (engine::Collider2D* c : own)
        for (auto& other : collidersToIgnore)
            if (other) engine::Physics2D::IgnoreCollision(c, other.get());
    if (RopeChain* rope = chain()) rope->ignoredColliders = collidersToIgnore;
    if (topOfMagnet)
        catchToken_ = topOfMagnet->OnCollisionEntered.Subscribe(
            [this](const engine::Collision2D& collision, ColliderMessenger*) { Catch(collision); });
    if (barrelSlot)
        slotToken_ = barrelSlot->OnTriggerEntered.Subscribe(
            [this](engine::Collider2D* other, ColliderMessenger*) { Deliver(other); });
}

void CraneMagnet::OnDestroy() {
    // The tokens start at -1, so a crane whose Start never subscribed has nothing to unsubscribe.
    if (topOfMagnet && catchToken_ >= 0) topOfMagnet->OnCollisionEntered.Unsubscribe(catchToken_);
    if (barrelSlot && slotToken_ >= 0) barrelSlot->OnTriggerEntered.Unsubscribe(slotToken_);
}

// Casts a line from the trolley to the magnet top and looks for "Ground" colliders that are not on
// the ignore list. Both references are used unchecked, so the caller must test them first, as
// MoveSideways does.
bool CraneMagnet::GroundInTheWay(float v) {
    engine::Vector2 from = leftRightMovingPart->position();
    engine::Vector3 top = topOfMagnet->transform()->position();
    int count = engine::Physics2D::LinecastAll(from, {top.x, top.y}, hits_);
    for (int k = 0; k < count; ++k) {
        engine::Collider2D* hit = hits_[k].collider;
        if (!hit || !hit->gameObject()->CompareTag("Ground")) continue;
        bool ignored = std::any_of(collidersToIgnore.begin(), collidersToIgnore.end(),
                                   [hit](const engine::Ref<engine::Collider2D>& c) { return c.get() == hit; });
        // Only ground on the side of the motion counts, so the crane can still back away from a
        // wall it has reached.
        if (!ignored && engine::Mathf::Sign(hits_[k].point.x - top.x) == engine::Mathf::Sign(v)) return true;
    }
    return false;
}

void CraneMagnet::MoveSideways(float v, float h) {
    RopeChain* rope = chain();
    if (!leftRightMovingPart || !rope || !CanMoveSideways()) return;
    if (topOfMagnet && GroundInTheWay(v)) return;
    engine::Vector2 next = leftRightMovingPart->position() + engine::Vector2{h * v, 0};
    // The bounds are offsets from the crane and are exclusive. With the crane at x 10 and bounds
    // -3 and 4, the next x must lie strictly between 7 and 14; otherwise the trolley stays where
    // it is instead of being clamped to the end.
    if (!(next.x > craneX() + leftBound.x && next.x < craneX() + rightBound.x)) {
        OnPushAgainstBound();
        return;
    }
    rope->lastMoveLeftRight = true;
    leftRightMovingPart->MovePosition(next);
    // AfterSidewaysMove runs on every accepted step because its result is an argument here, even
    // when SwingPush then returns early.
    SwingPush(v, h, AfterSidewaysMove(h * v));
}

void CraneMagnet::SwingPush(float v, float h, int firstHanging) {
    // This is an exact comparison, so a speed still catching up to leftRightSpeed neither counts
    // nor pushes. Slower steps leave the counter as it is.
    if (std::fabs(v) != leftRightSpeed) return;
    // Five steps at top speed raise the counter from 0 to 5; the sixth resets it and gives the
    // push.
    if (timeMaxSpeed <= 4) {
        ++timeMaxSpeed;
        return;
    }
    timeMaxSpeed = 0;
    RopeChain* rope = chain();
    const int n = static_cast<int>(rope->ropeSegments.size()) - firstHanging;
    if (n <= 0) return;
    const engine::Vector2 d{h * v, 0};
    // The k-th hanging body moves by d divided by the n-th root of k, so the shift shrinks down
    // the chain. With n = 2 the segments divide by 1 and 1.41, the connected object by 1.73, and
    // the magnet top and barrel by 2, half the trolley's step.
    const float root = 1.f / static_cast<float>(n);
    auto push = [&](engine::Rigidbody2D* body, float r) {
        if (body) body->SetPosition(body->position() + d * (1.f / r));
    };
    for (int j = firstHanging; j < static_cast<int>(rope->ropeSegments.size()); ++j)
        if (rope->ropeSegments[j])
            push(rope->ropeSegments[j]->GetComponent<engine::Rigidbody2D>(),
                 std::pow(static_cast<float>(j + 1 - firstHanging), root));
    push(rope->connectedObject.get(), std::pow(static_cast<float>(n + 1), root));
    const float last = std::pow(static_cast<float>(n + 2), root);
    if (topOfMagnet) push(topOfMagnet->GetComponent<engine::Rigidbody2D>(), last);
    if (barrel) push(barrel->GetComponent<engine::Rigidbody2D>(), last);
}

void CraneMagnet::Catch(const engine::Collision2D& collision) {
    if (barrel || !collision.collider) return;
    // The collider that was hit may sit on a child object, so the Barrel is looked up through the
    // parents and its own object is the one held.
    Barrel* marker = collision.collider->gameObject()->GetComponentInParent<Barrel>();
    if (!marker) return;
    engine::GameObject* caught = marker->gameObject();
    AnnounceCatch(caught);
    Hold(caught);
}

// Shared by Catch and RestoreFromSave; AnnounceCatch is left to Catch, so a restored barrel is not
// announced. Both local rotations are reset before the joint connects the two bodies.
void CraneMagnet::Hold(engine::GameObject* caught) {
    if (!caught || !topOfMagnet) return;
    barrel = caught;
    caught->transform()->SetParent(topOfMagnet->transform(), true);
    caught->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (auto* walk = caught->GetComponent<VerticalMovement>()) walk->SetEnabled(false);
    SettleCaught(caught);
    topOfMagnet->transform()->SetLocalRotation(engine::Quaternion::identity());
    auto* body = caught->GetComponent<engine::Rigidbody2D>();
    if (auto* hold = topOfMagnet->GetComponent<engine::FixedJoint2D>()) {
        hold->SetEnabled(true);
        hold->SetConnectedBody(body);
    }
    if (body) body->SetFreezeRotation(false);
    for (engine::Collider2D* c : caught->GetComponentsInChildren<engine::Collider2D>(true))
        for (auto& other : collidersToIgnore)
            if (other) engine::Physics2D::IgnoreCollision(c, other.get());
}

void CraneMagnet::LetGo() {
    engine::GameObject* held = barrel.get();
    barrel = nullptr;
    if (topOfMagnet)
        if (auto* hold = topOfMagnet->GetComponent<engine::FixedJoint2D>()) hold->SetEnabled(false);
    // The barrel is detached only while it still hangs under the magnet top; a parent given to it
    // elsewhere is kept.
    if (held && topOfMagnet && held->transform()->parent() == topOfMagnet->transform())
        held->transform()->SetParent(nullptr, true);
}

std::string CraneMagnet::ProcessSave() {
    CraneMagnetSaveData r;
    if (engine::GameObject* held = barrel.get()) r.barrelID = IdOf(held->transform());
    return RecordText(r);
}

void CraneMagnet::RestoreFromSave(const std::string& savedData) {
    CraneMagnetSaveData r;
    // An empty or unreadable record leaves the present hold alone, while a readable one without a
    // barrel makes the magnet let go.
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of " + gameObject()->name())) return;
    engine::Transform* saved = r.barrelID.IsNull() ? nullptr : Resolve<engine::Transform>(r.barrelID);
    engine::GameObject* wanted = saved ? saved->gameObject() : nullptr;
    // Also covers the case where nothing is held and nothing is wanted.
    if (barrel.get() == wanted) return;
    LetGo();
    if (wanted) Hold(wanted);
}

void CraneMagnet::Deliver(engine::Collider2D* other) {
    if (!barrel || !other) return;
    Barrel* marker = other->gameObject()->GetComponentInParent<Barrel>();
    // Another barrel touching the slot is ignored; only the one on this magnet is delivered.
    if (!marker || marker->gameObject() != barrel.get()) return;
    if (topOfMagnet)
        if (auto* hold = topOfMagnet->GetComponent<engine::FixedJoint2D>()) hold->SetEnabled(false);
    engine::GameObject* delivered = barrel.get();
    // Cleared before the calls below, so OnDeliver gets the barrel as an argument and the magnet
    // already counts as empty.
    barrel = nullptr;
    OnDeliver(delivered);
    if (onBarrelInSlot) onBarrelInSlot->Action(gameObject());
}

}  // namespace tavlin
