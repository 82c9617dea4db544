#pragma once
// RopeChain: what both crane chains share. The segments hang from the rope's own body, index 0
// at the top; the last one holds `connectedObject`, whose distance joint to the rope carries the
// chain's length.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/chain_part.h"

namespace tavlin {

class RopeChain : public engine::Behaviour {
public:
    engine::Ref<ChainPart> ropeSegmentTemplate;
    std::vector<engine::Ref<ChainPart>> ropeSegments;
    engine::Ref<engine::Rigidbody2D> connectedObject;
    engine::Ref<engine::DistanceJoint2D> connectedObjectDistanceJoint;
    float ropeSpeed = 0;             // positive while growing (the head goes down)
    float speedCatchupSpeed = 20;    // how fast ropeSpeed follows the asked speed, per second
    bool wasInputRecieved = false;   // a request came since the last physics step
    bool lastMoveLeftRight = false;  // the crane moved sideways: the rope stands still
    std::vector<engine::Ref<engine::Collider2D>> ignoredColliders;
    float timeSinceLastMove = 0;     // engine time of the last reset or long shrinking step
    float dampTime = 0.05f;          // seconds after that during which the chain is straightened

    // Freezes the length while the crane moves sideways.
    void FixLength();
    // Pulls every segment, then the hanging object, back within one segment of the one above.
    void StraightenChain();

protected:
    // The fields both chains save, around their own.
    template <class V> void ChainFields(V& v) {
        v("ropeSegmentTemplate", ropeSegmentTemplate);
        v("ropeSegments", ropeSegments);
        v("connectedObject", connectedObject);
        v("connectedObjectDistanceJoint", connectedObjectDistanceJoint);
    }
    template <class V> void MotionFields(V& v) {
        v("ropeSpeed", ropeSpeed);
        v("speedCatchupSpeed", speedCatchupSpeed);
        v("wasInputRecieved", wasInputRecieved);
        v("lastMoveLeftRight", lastMoveLeftRight);
        v("ignoredColliders", ignoredColliders);
    }
    template <class V> void DampFields(V& v) {
        v("timeSinceLastMove", timeSinceLastMove);
        v("dampTime", dampTime);
    }

    // The hanging object and its joint; logs once and answers false when either is missing.
    bool HasHangingObject();
    // The hanging object's distance joint, looked up on it when not set.
    void FindConnectedJoint();
    float templateMaxAnchor() const;
    float templateMinAnchor() const;

private:
    bool reportedMissing_ = false;
};

}  // namespace tavlin
