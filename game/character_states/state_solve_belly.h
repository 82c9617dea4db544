#pragma once
// State_SolveBelly: the child at the robot belly lock. It stops, bars switching to the other
// child and forwards the stick and the action key to the lock; the special action (or the
// lock's delayed close on touch) leaves to free movement. Made without its starter (a state
// brought back by name) it leaves at its first step.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class GA_Start_Belly;
class RobotBelly;

class State_SolveBelly : public ChildState {
public:
    State_SolveBelly() = default;
    explicit State_SolveBelly(GA_Start_Belly* ga);
    ~State_SolveBelly() override;

    engine::Ref<RobotBelly> belly;
    engine::Ref<GA_Start_Belly> ga;
    GameInputEvent e;
    bool oldCanChangeTo = true;
    bool bellyClosed = false;  // the lock closed itself

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    int closedToken_ = -1;
    bool entered_ = false;
};

}  // namespace tavlin
