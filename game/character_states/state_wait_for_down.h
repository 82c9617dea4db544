#pragma once
// State_WaitForDown: a child on a ledge top without room to walk stands there, moving with the
// top, until it climbs down again or up a further ledge; it may turn round.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace engine { class Transform; }

namespace tavlin {

class UpLedge;

class State_WaitForDown : public ChildState {
public:
    State_WaitForDown() = default;
    explicit State_WaitForDown(UpLedge* ledge) : upLedge(ledge) {}

    engine::Ref<engine::Transform> parent;  // the child's parent on entry
    GameInputEvent e;                       // the input record of the current frame
    engine::Ref<UpLedge> upLedge;           // may be none
    bool begin = false;                     // the ledge zone has been found

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
