#pragma once
// TriggerOn180Debugger: logs, as errors so they stand out, what a trigger or body of the girl
// first touches, with the frame number.
#include "engine/object/game_object.h"

namespace tavlin {

class TriggerOn180Debugger : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace tavlin
