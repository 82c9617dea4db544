#pragma once
// ColumnsNew: a column a child can hide behind. A child standing inside its collider when the
// stage starts is told about the contact, as if it had walked in. The walk and idle fields are
// authored for the column's animation and not read here.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"

namespace tavlin {

class ColumnsNew : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider2D> mycollider;
    float verticalOffset = 0;
    float verticalSpeed = 0;
    std::vector<std::string> tagsToAnimWalk;
    std::vector<std::string> tagsToAnimIdle;

    template <class V> void Fields(V& v) {
        v("mycollider", mycollider);
        v("verticalOffset", verticalOffset);
        v("verticalSpeed", verticalSpeed);
        v("tagsToAnimWalk", tagsToAnimWalk);
        v("tagsToAnimIdle", tagsToAnimIdle);
    }

    void Start() override;
};

}  // namespace tavlin
