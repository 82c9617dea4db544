#pragma once
// Moving_Object: the stick-steered control takeover that moves a group of objects between two
// walls until the special-action key. Only its entry exists yet: it keeps what it was handed
// and logs, so a scene that starts it runs on.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace tavlin {

class Moving_Object : public engine::Behaviour {
public:
    engine::Vector3 leftWall, rightWall;
    float movementSpeed = 5;
    std::vector<engine::Ref<engine::Transform>> objects;
    std::vector<engine::Vector3> starting;
    bool moveX = false, moveY = false;
    bool entered = false;

    void OnEntry(engine::Vector3 left, engine::Vector3 right, float speed,
                 const std::vector<engine::Ref<engine::Transform>>& moved, const std::vector<engine::Vector3>& starts,
                 bool x, bool y);
};

}  // namespace tavlin
