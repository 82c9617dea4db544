#pragma once
// ChainPart: one segment of a crane chain. Its top hinge hangs it from the segment above (or the
// rope), its bottom hinge and distance joint hold the segment below (or the hanging object).
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/render/sprite.h"

namespace tavlin {

class ChainPart : public engine::Behaviour {
public:
    engine::Ref<engine::HingeJoint2D> jointToPrevious;
    engine::Ref<engine::HingeJoint2D> jointToNext;
    engine::Ref<engine::DistanceJoint2D> distanceJoint;
    float minConnectedAnchor = 0;  // lowest y of jointToNext's connected anchor while shrinking
    float maxConnectedAnchor = 0;  // highest y while growing; twice this is a segment's length
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // pictures cycled along the chain

    template <class V> void Fields(V& v) {
        v("jointToPrevious", jointToPrevious);
        v("jointToNext", jointToNext);
        v("distanceJoint", distanceJoint);
        v("minConnectedAnchor", minConnectedAnchor);
        v("maxConnectedAnchor", maxConnectedAnchor);
        v("sprites", sprites);
    }
};

}  // namespace tavlin
