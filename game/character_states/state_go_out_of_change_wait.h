#pragma once
// State_GoOutOfChangeWait: a child stepping out of the change place, fading in over the second
// half of its step-out animation, then moving freely.
#include <memory>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

class State_GoOutOfChangeWait : public ChildState {
public:
    State_GoOutOfChangeWait() = default;
    explicit State_GoOutOfChangeWait(ChangePlace* place) : place(place) {}
    engine::Ref<ChangePlace> place;
    bool animationEnded = false;
    engine::RoutineHandle fade;

    void OnAnimationEnd() { animationEnded = true; }

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
