#pragma once
// PoolReturnTrigger: a 2D trigger zone that sends back whatever pooled object enters it,
// whether its collider sits on the pooled object or on one of its children.
#include "engine/object/game_object.h"

namespace tavlin {

class PoolReturnTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
