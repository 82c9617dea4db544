/*
 * Holds the length and straightening work that Rope and RopeNEW share. StraightenChain corrects
 * positions directly, while FixLength sets the distance joint from the segment count and the top
 * anchor. HasHangingObject is the gate both FixedUpdate methods pass before they touch the hanging
 * object's joint.
 */
#include "game/mechanisms/rope_chain.h"

#include <cmath>

#include "engine/core/log.h"

namespace tavlin {

namespace {

// Moves `body` toward `toward` by whatever exceeds `length`.
void RopeChainPullWithin(engine::Rigidbody2D* body, engine::Vector2 toward, float length) {
    engine::Vector2 at = body->position();
    engine::Vector2 d = toward - at;
    float distance = d.magnitude();
    // The second test keeps the division below from dividing by zero if the length is negative.
    if (distance <= length || distance <= 0) return;
    // With a distance of 1.5 and a length of 1, the body moves a third of the way, 0.5.
    body->SetPosition(at + d * ((distance - length) / distance));
}

}  // namespace

float RopeChain::templateMaxAnchor() const {
    return ropeSegmentTemplate ? ropeSegmentTemplate->maxConnectedAnchor : 0.f;
}

float RopeChain::templateMinAnchor() const {
    return ropeSegmentTemplate ? ropeSegmentTemplate->minConnectedAnchor : 0.f;
}

void RopeChain::FindConnectedJoint() {
    if (!connectedObjectDistanceJoint && connectedObject)
        connectedObjectDistanceJoint = connectedObject->GetComponent<engine::DistanceJoint2D>();
}

bool RopeChain::HasHangingObject() {
    if (connectedObject && connectedObjectDistanceJoint) return true;
    // Callers ask on every physics step, so the flag keeps the log from filling.
    if (!reportedMissing_) {
        reportedMissing_ = true;
        engine::Log::Error(std::string("Rope '") + gameObject()->name() +
                           "' has no hanging object or no distance joint on it; the rope does not move");
    }
    return false;
}

void RopeChain::FixLength() {
    wasInputRecieved = true;
    if (ropeSegments.empty() || !connectedObjectDistanceJoint || !ropeSegments[0]->jointToNext) return;
    float anchor = std::fabs(ropeSegments[0]->jointToNext->connectedAnchor().y);
    // With a maximum anchor of 0.5, 4 segments and a top anchor of 0.3, the distance is 4.3.
    connectedObjectDistanceJoint->SetDistance(templateMaxAnchor() * 2 * static_cast<float>(ropeSegments.size()) +
                                              anchor);
}

void RopeChain::StraightenChain() {
    // Goes from the top down so that each segment is measured against a neighbour already put
    // right; the top itself is not moved.
    for (size_t i = 1; i < ropeSegments.size(); ++i) {
        ChainPart* above = ropeSegments[i - 1].get();
        ChainPart* part = ropeSegments[i].get();
        if (!above || !part) continue;
        auto* body = part->GetComponent<engine::Rigidbody2D>();
        auto* aboveBody = above->GetComponent<engine::Rigidbody2D>();
        if (body && aboveBody) RopeChainPullWithin(body, aboveBody->position(), 2 * part->maxConnectedAnchor);
    }
    if (ropeSegments.empty() || !connectedObject || !ropeSegments.back()) return;
    ChainPart* last = ropeSegments.back().get();
    if (auto* lastBody = last->GetComponent<engine::Rigidbody2D>())
        RopeChainPullWithin(connectedObject.get(), lastBody->position(), 2 * last->maxConnectedAnchor);
}

}  // namespace tavlin
