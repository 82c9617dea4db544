/*
 * Keeps a chain with a fixed number of segments straight and can let its top segment out in one
 * jump. FixedUpdate only straightens, at rest or within dampTime, and then clears the request
 * flag.
 */
#include "game/mechanisms/rope_new.h"

#include <cmath>

#include "engine/core/time.h"

namespace tavlin {

void RopeNEW::Start() { FindConnectedJoint(); }

void RopeNEW::FixedUpdate() {
    // Once the magnet has moved the chain, the joints alone hold it.
    if (lastMoveLeftRight || !HasHangingObject()) return;
    if (ropeSpeed == 0 && !wasInputRecieved)
        StraightenChain();
    else if (engine::Time::time() - timeSinceLastMove < dampTime && ropeSpeed <= 0)
        StraightenChain();
    wasInputRecieved = false;
}

void RopeNEW::UnwindToFullLength() {
    if (ropeSegments.empty() || !ropeSegments[0] || !ropeSegments[0]->jointToNext || !HasHangingObject()) return;
    ChainPart* top = ropeSegments[0].get();
    float y = top->jointToNext->connectedAnchor().y;
    top->jointToNext->SetConnectedAnchor({0, top->maxConnectedAnchor});
    connectedObjectDistanceJoint->SetDistance(templateMaxAnchor() * 2 * static_cast<float>(ropeSegments.size()) +
                                              2 * std::fabs(templateMinAnchor()));
    // The bodies drop by as much as the anchor grew: from 0.2 to 0.5 they move 0.3 down, so the
    // hinges are not left stretched. A repeated call gives a shift of zero.
    const engine::Vector2 down{0, -(top->maxConnectedAnchor - y)};
    for (size_t i = 1; i < ropeSegments.size(); ++i)
        if (ropeSegments[i])
            if (auto* body = ropeSegments[i]->GetComponent<engine::Rigidbody2D>()) body->SetPosition(body->position() + down);
    connectedObject->SetPosition(connectedObject->position() + down);
    isOnFullLength = true;
}

}  // namespace tavlin
