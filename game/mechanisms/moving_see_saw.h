#pragma once
// MovingSeeSaw: a hinged plank that carries its riders as it tilts. Riders become its children
// while on it and stand upright again the moment they step off.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"

namespace tavlin {

class MovingSeeSaw : public engine::Behaviour {
public:
    engine::JointMotor2D motor;                                // copied from the joint on first run
    std::vector<engine::Ref<engine::GameObject>> standingOn;  // run time, each once

    template <class V> void Fields(V&) {}

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    float Weight() const;

private:
    engine::HingeJoint2D* joint_ = nullptr;
    engine::Transform* plank_ = nullptr;  // the polygon collider's object
};

}  // namespace tavlin
