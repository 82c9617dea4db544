#pragma once
// State_RunFromEdge: runs a child that stands beyond an edge of the view back into it, until it
// is 0.3 units inside the edge at which the camera lock acts, or until the player steers inward.
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Pelvorn;

class State_RunFromEdge : public ChildState {
public:
    static constexpr float kInside = 0.3f;  // world units inside the lock's edge where the run stops

    State_RunFromEdge() = default;
    State_RunFromEdge(Pelvorn* cam, float screenOffset);

    engine::Ref<Pelvorn> cam;
    float screenOffset = 0;  // world units between the view's edge and the lock's edge

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
};

}  // namespace tavlin
