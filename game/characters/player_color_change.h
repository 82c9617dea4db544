#pragma once
// Shade zones that darken a child by its fill fade: PlayerColorChange while the child stands in
// it, PlayerColorChangeMini only while the child sneaks in it. A child in two overlapping zones
// stays dark until it has left both.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine { class Collider2D; }

namespace tavlin {

class PlayerColorChange : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> inside;  // the children inside the zone

    void OnTriggerEnter2D(engine::Collider2D* other) override { Touch(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Touch(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Touch(engine::Collider2D* other);
};

class PlayerColorChangeMini : public engine::Behaviour {
public:
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
