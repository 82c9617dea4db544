#include "game/mechanisms/moving_object.h"

#include "engine/core/log.h"

namespace tavlin {

void Moving_Object::OnEntry(engine::Vector3 left, engine::Vector3 right, float speed,
                            const std::vector<engine::Ref<engine::Transform>>& moved,
                            const std::vector<engine::Vector3>& starts, bool x, bool y) {
    leftWall = left;
    rightWall = right;
    movementSpeed = speed;
    objects = moved;
    starting = starts;
    moveX = x;
    moveY = y;
    entered = true;
    engine::Log::Info("Moving object '" + name() + "' takes " + std::to_string(objects.size()) + " object(s)");
}

}  // namespace tavlin
