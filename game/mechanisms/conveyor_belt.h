#pragma once
// ConveyorBelt: carries the objects standing on it sideways in every physics step. Only objects
// whose tag is listed ride; an empty list carries nothing.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"

namespace tavlin {

class ConveyorBelt : public engine::Behaviour {
public:
    float speed = 3;      // world units per second
    bool goRight = false;
    std::vector<std::string> tags;
    std::vector<engine::Ref<engine::GameObject>> standingOn;  // run time

    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("goRight", goRight);
        v("tags", tags);
    }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    bool Carries(const engine::GameObject* o) const;
};

}  // namespace tavlin
