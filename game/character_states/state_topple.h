#pragma once
// State_Topple: the fall of a child that walked into something that knocks it over. A leader
// falls together with its follower (the follower's own state stands still meanwhile). The child
// gets up into free movement 0.2 seconds after the fall animation ends, or at once when another
// part has replaced the fall animation; a caught child stays until the game over takes over.
#include <string>

#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Animations;

class State_Topple : public ChildState {
public:
    static constexpr float kGetUpDelay = 0.2f;  // seconds after the fall animation

    State_Topple() = default;
    explicit State_Topple(ChildStatePtr currentMachineState, std::string leadTag = "topple")
        : currentMachineState(std::move(currentMachineState)), leadTag(std::move(leadTag)) {}

    ChildStatePtr currentMachineState;  // the state current when the fall began
    bool good = false;                  // the fall animation has finished
    bool goodTime = false;              // and kGetUpDelay has passed since
    bool ownerSet = false;
    std::string leadTag = "topple";     // tag of the fall animations
    engine::Ref<Animations> x;          // the child's animation layer
    AnimationRequest aParams;           // the fall request
    float timeDelta = 0;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    // Marks the fall as finished, as the finish callback does.
    void Tipper(CharacterControler& owner);

private:
    CallbackGuard guard_;
    std::shared_ptr<bool> goodTimeFlag_;  // set by the get-up routine on the child
};

}  // namespace tavlin
