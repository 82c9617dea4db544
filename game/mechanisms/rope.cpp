/*
 * Lengthens and shortens a hanging chain by adding and removing segments at its top. Increase and
 * Decrease only steer ropeSpeed and raise wasInputRecieved; FixedUpdate uses up that flag, brakes
 * when no request came, and hands the speed to Grow or Shrink. Those slide the top hinge's anchor
 * and change the hanging object's joint distance in step, calling CreateSegment or RemoveSegment
 * at the anchor limits. Start has to build the first segment before any of this can move.
 */
#include "game/mechanisms/rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/sound/sound_engine.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

// The strings passed to the visitor name the values in the record, so renaming one parts it from
// records already written.
struct RopeSaveData {
    int segments = 1;
    float distance = 0;
    engine::Vector3 connectedPosition;

    template <class V> void SaveFields(V& v) {
        v("segments", segments);
        v("distance", distance);
        v("connectedPosition", connectedPosition);
    }
};

}  // namespace

// A missing joint or hanging object leaves its default of zero in the record.
std::string Rope::ProcessSave() {
    RopeSaveData r;
    r.segments = static_cast<int>(ropeSegments.size());
    if (connectedObjectDistanceJoint) r.distance = connectedObjectDistanceJoint->distance();
    if (connectedObject) r.connectedPosition = connectedObject->transform()->position();
    return RecordText(r);
}

// Empty or unreadable text returns before anything is touched, so the present chain stays.
void Rope::RestoreFromSave(const std::string& savedData) {
    RopeSaveData r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of " + gameObject()->name())) return;
    ResetLength();
    // Counts from 1 because ResetLength has already made one segment: a record of 4 runs i = 1, 2,
    // 3. The cap keeps a larger record within maxRopeLength.
    for (int i = 1; i < std::min(r.segments, maxRopeLength); ++i) CreateSegment();
    if (connectedObjectDistanceJoint) SetJointDistance(r.distance);
    ropeSpeed = 0;
    if (engine::Rigidbody2D* hanging = connectedObject.get()) {
        // The transform takes all three coordinates and the body only x and y, so both agree on
        // the place while z is restored too.
        hanging->transform()->SetPosition(r.connectedPosition);
        hanging->SetPosition({r.connectedPosition.x, r.connectedPosition.y});
        hanging->SetVelocity({0, 0});
    }
}

// Segments already listed are destroyed by ResetLength, so play begins with one fresh segment.
void Rope::Start() {
    ResetLength();
    FindConnectedJoint();
}

// Changes the speed by at most deltaTime * speedCatchupSpeed per call: at 20 and a 0.02 s frame
// that is 0.4, so reaching 2 from rest takes about five calls. Clearing lastMoveLeftRight lets
// FixedUpdate move the rope again.
void Rope::Increase(float maxSpeed) {
    wasInputRecieved = true;
    lastMoveLeftRight = false;
    ropeSpeed = engine::Mathf::MoveTowards(ropeSpeed, maxSpeed, engine::Time::deltaTime() * speedCatchupSpeed);
}

// The target is negative, so a growing rope first slows through zero before it shrinks.
void Rope::Decrease(float maxSpeed) {
    wasInputRecieved = true;
    lastMoveLeftRight = false;
    ropeSpeed = engine::Mathf::MoveTowards(ropeSpeed, -maxSpeed, engine::Time::deltaTime() * speedCatchupSpeed);
}

// Growing is refused at maxRopeLength and shrinking at a single segment; a dir of 0 answers true.
bool Rope::willItExpand(float dir) const {
    int count = static_cast<int>(ropeSegments.size());
    if (dir < 0 && count >= maxRopeLength) return false;
    if (dir > 0 && count < 2) return false;
    return true;
}

void Rope::ResetLength() {
    // The hanging object rides on the bottom segment: take it off before the chain goes.
    if (connectedObject) connectedObject->transform()->SetParent(transform(), true);
    for (auto& part : ropeSegments)
        if (part) engine::Destroy(part->gameObject());
    // Cleared before CreateSegment, which tells the first segment from later ones by the list's
    // size.
    ropeSegments.clear();
    CreateSegment();
    timeSinceLastMove = engine::Time::time();
}

// Puts a new segment between the rope's body and the former top, or hangs connectedObject from it
// when the chain was empty.
void Rope::CreateSegment() {
    if (static_cast<int>(ropeSegments.size()) >= maxRopeLength || !ropeSegmentTemplate) return;
    if (engine::CopyHoldsCopier(ropeSegmentTemplate->gameObject(), gameObject())) {
        // Each segment would hold a rope growing segments of its own.
        if (!reportedTemplate_) {
            reportedTemplate_ = true;
            engine::Log::Error(std::string("Rope '") + gameObject()->name() +
                               "': the segment template holds the rope itself; no segment is made");
        }
        return;
    }
    engine::GameObject* copy = engine::Instantiate(ropeSegmentTemplate->gameObject(), transform()->position(),
                                                   engine::Quaternion::identity(), transform(), true);
    ChainPart* part = copy ? copy->GetComponent<ChainPart>() : nullptr;
    auto* body = copy ? copy->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!part || !body || !part->jointToNext || !part->jointToPrevious) {
        if (!reportedTemplate_) {
            reportedTemplate_ = true;
            engine::Log::Error(std::string("Rope '") + gameObject()->name() +
                               "': the segment template has no body and/or hinge joint");
        }
        // A rejected copy would hang about in the scene, one more at every growing step.
        if (copy) engine::Destroy(copy);
        return;
    }
    if (!copy->activeSelf()) copy->SetActive(true);
    // Index 0 stays the top, so the former top is now at index 1.
    ropeSegments.insert(ropeSegments.begin(), part);
    // Keeps the anchors set by hand here and in Grow and Shrink from being computed automatically.
    part->jointToNext->SetAutoConfigureConnectedAnchor(false);
    if (ropeSegments.size() == 1) {
        part->jointToNext->SetUseLimits(false);
        part->jointToNext->SetConnectedBody(connectedObject.get());
        part->jointToNext->SetConnectedAnchor({0, 0});
        if (connectedObject) connectedObject->transform()->SetParent(copy->transform(), true);
    } else {
        ChainPart* former = ropeSegments[1].get();
        auto* formerBody = former->GetComponent<engine::Rigidbody2D>();
        // Each lower segment becomes a child of the one above it, which is why RemoveSegment
        // reparents before destroying.
        former->transform()->SetParent(copy->transform(), true);
        if (part->distanceJoint) {
            part->distanceJoint->SetConnectedBody(formerBody);
            part->distanceJoint->SetEnabled(true);
        }
        part->jointToNext->SetConnectedBody(formerBody);
        // A new segment starts at its shortest, leaving Grow the whole way to maxConnectedAnchor.
        part->jointToNext->SetConnectedAnchor({0, part->minConnectedAnchor});
        // Only the top segment may stay pinned to the rope's body, so the former top lets go.
        if (former->jointToPrevious) {
            former->jointToPrevious->SetConnectedBody(nullptr);
            former->jointToPrevious->SetEnabled(false);
        }
    }
    part->jointToPrevious->SetEnabled(true);
    part->jointToPrevious->SetConnectedBody(GetComponent<engine::Rigidbody2D>());
    // The sprite cycles with the count: with 3 sprites, the fourth segment takes index 4 % 3 = 1.
    if (!part->sprites.empty())
        if (auto* renderer = copy->GetComponentInChildren<engine::SpriteRenderer>(true))
            renderer->SetSprite(part->sprites[ropeSegments.size() % part->sprites.size()]);
    if (auto* collider = copy->GetComponent<engine::Collider2D>())
        for (auto& other : ignoredColliders)
            if (other) engine::Physics2D::IgnoreCollision(other.get(), collider);
}

// The last segment is never removed, since it holds the hanging object.
void Rope::RemoveSegment() {
    if (ropeSegments.size() < 2) return;
    ChainPart* top = ropeSegments[0].get();
    ChainPart* second = ropeSegments[1].get();
    if (second->jointToPrevious) {
        second->jointToPrevious->SetEnabled(true);
        second->jointToPrevious->SetConnectedBody(GetComponent<engine::Rigidbody2D>());
    }
    // Moves the rest of the chain out from under the top object before that object is destroyed.
    second->transform()->SetParent(transform(), true);
    if (top->jointToNext) top->jointToNext->SetEnabled(false);
    ropeSegments.erase(ropeSegments.begin());
    engine::Destroy(top->gameObject());
}

// Needs the joint to be set; RestoreFromSave tests it, and FixedUpdate does so through
// HasHangingObject before Grow or Shrink.
void Rope::SetJointDistance(float distance) { connectedObjectDistanceJoint->SetDistance(distance); }

void Rope::Grow(float speed, float h) {
    ChainPart* top = ropeSegments[0].get();
    float y = top->jointToNext->connectedAnchor().y;
    if (y >= top->maxConnectedAnchor) {
        CreateSegment();
        // Worked out from the count after the new segment is in: with a maximum anchor of 0.5 and
        // 3 segments, 0.5 * (2 * 3 + 4) = 5.
        SetJointDistance(templateMaxAnchor() * (2 * static_cast<float>(ropeSegments.size()) + 4));
        StraightenChain();
        return;
    }
    top->jointToNext->SetConnectedAnchor({0, std::min(top->maxConnectedAnchor, y + h * speed)});
    SetJointDistance(connectedObjectDistanceJoint->distance() + h * speed);
}

void Rope::Shrink(float speed, float h) {
    ChainPart* top = ropeSegments[0].get();
    float y = top->jointToNext->connectedAnchor().y;
    if (y <= top->minConnectedAnchor) {
        RemoveSegment();
        // Uses the count left after removal: with anchors 0.1 and 0.5 and 3 segments left, 5 + 0.6
        // = 5.6.
        SetJointDistance(templateMaxAnchor() * (2 * static_cast<float>(ropeSegments.size()) + 4) +
                         std::fabs(templateMinAnchor() + templateMaxAnchor()));
        StraightenChain();
    } else {
        top->jointToNext->SetConnectedAnchor({0, std::max(top->minConnectedAnchor, y - h * speed)});
        SetJointDistance(connectedObjectDistanceJoint->distance() - h * speed);
    }
    // Restarts the dampTime window, so a chain of more than 5 segments is straightened while it
    // shrinks.
    if (ropeSegments.size() > 5) timeSinceLastMove = engine::Time::time();
}

void Rope::FixedUpdate() {
    if (lastMoveLeftRight || !HasHangingObject()) return;
    if (ropeSegments.empty() || !ropeSegments[0] || !ropeSegments[0]->jointToNext) return;
    const float h = engine::Time::fixedDeltaTime();
    if (engine::Mathf::Approximately(ropeSpeed, 0)) {
        if (!wasInputRecieved) {
            StraightenChain();
            return;
        }
        // One request covers one physics step; the flag is spent here or in the next branch.
        wasInputRecieved = false;
    } else if (wasInputRecieved) {
        wasInputRecieved = false;
    } else {
        // Without a request the speed runs down to zero, and the stop sound is posted on the step
        // that reaches it.
        ropeSpeed = engine::Mathf::MoveTowards(ropeSpeed, 0, speedCatchupSpeed * h);
        if (ropeSpeed == 0 && !upDownStopEvent.empty()) engine::SoundEngine::PostEvent(upDownStopEvent, gameObject());
    }
    if (ropeSpeed < 0) Shrink(-ropeSpeed, h);
    if (ropeSpeed > 0) Grow(ropeSpeed, h);
    if (engine::Time::time() - timeSinceLastMove < dampTime && ropeSpeed <= 0) StraightenChain();
}

}  // namespace tavlin
