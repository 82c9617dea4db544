#pragma once
// ModifyForwardFocus: a zone that gives each child's camera its own forward-focus settings
// while the child stands inside, and puts the camera's own settings back when it leaves.
#include <optional>

#include "engine/object/behaviour.h"
#include "game/camera/follow/forward_focus_parameters.h"

namespace tavlin {

class CharacterControler;

class ModifyForwardFocus : public engine::Behaviour {
public:
    bool boyIn = false, girlIn = false;
    ForwardFocusParameters boyParams, girlParams;
    std::optional<ForwardFocusParameters> savedBoyParams, savedGirlParams;  // the camera's own, on entry

    template <class V> void Fields(V& v) {
        v("boyParams", boyParams);
        v("girlParams", girlParams);
    }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    // The child a collider belongs to (on its object or a parent); none for "Player"-tagged ones.
    static CharacterControler* ChildOf(engine::Collider2D* other);
};

}  // namespace tavlin
