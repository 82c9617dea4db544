#pragma once
// AI_Path_Point: a place the walking orders head for. A point snapped to the path is reached
// at the ground below it (`crossPoint`, found by a downward cast when it first runs); one that
// is not is reached one unit below its position. An order on the point starts when an enemy
// arrives, so patrols are chains of points.
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class AI_Behaviour;

class AI_Path_Point : public engine::Behaviour {
public:
    engine::Ref<AI_Behaviour> startBehaviour;  // started on an enemy that arrives, or none
    bool snapToPath = true;                    // walk to the ground below instead of freely
    engine::Vector2 crossPoint;                // the ground point below, authored or last found

    template <class V> void Fields(V& v) {
        v("startBehaviour", startBehaviour);
        v("snapToPath", snapToPath);
        v("crossPoint", crossPoint);
    }

    engine::Vector2 gotoPoint() const;
    // Casts straight down for the nearest collider on an object tagged "Ground"; keeps the
    // last point when there is none.
    engine::Vector2 GetCastPosition();

    void Start() override;
};

}  // namespace tavlin
