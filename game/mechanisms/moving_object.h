#pragma once
// Moving_Object: a group of scenery objects the player slides between two walls with the stick
// while it holds the controls; the special action key hands them back. A step that would cross
// a wall is dropped whole.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/mechanisms/control_takeover.h"

namespace tavlin {

class Moving_Object : public engine::Behaviour {
public:
    engine::Vector3 leftWall, rightWall;  // offsets from the reference positions
    float movementSpeed = 5;
    std::vector<engine::Ref<engine::Transform>> objects;
    std::vector<engine::Vector3> startingPosition;  // index-aligned with objects
    bool moveX = false, moveY = false;
    ControlTakeover takeover;

    template <class V> void Fields(V&) {}

    void Start() override;
    void Update() override;
    void OnEntry(engine::Vector3 left, engine::Vector3 right, float speed,
                 const std::vector<engine::Ref<engine::Transform>>& moved, const std::vector<engine::Vector3>& starts,
                 bool x, bool y);
    void OnExit();

private:
    bool running_ = false;
};

}  // namespace tavlin
