#pragma once
// SeeSaw: a hinged plank that tilts towards its heavier side. Enemies weigh two and a half times
// as much as children and boxes; once it has stood empty for a while it turns at its own speed.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"

namespace tavlin {

class SeeSaw : public engine::Behaviour {
public:
    float nobodySpeed = 0;     // motor speed once it has been empty long enough
    float timeToNobody = 1;    // seconds of emptiness before that
    float currentTime = 0;     // run time: seconds it has been empty
    engine::JointMotor2D motor;                                // copied from the joint on first run
    std::vector<engine::Ref<engine::GameObject>> standingOn;  // run time, each once

    template <class V> void Fields(V& v) {
        v("nobodySpeed", nobodySpeed);
        v("timeToNobody", timeToNobody);
    }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // The motor speed the standers ask for (before the emptiness rule).
    float Weight() const;

private:
    engine::HingeJoint2D* joint_ = nullptr;
};

}  // namespace tavlin
