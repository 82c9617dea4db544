/*
 * Answers questions about a child from its current state object and its motor, and builds the walk
 * to a safe place. The state tests go by dynamic type, so derived states count too. The walk is a
 * chain of state objects, each given the one that comes after it, and only the first is handed to
 * the state machine.
 */
#include "game/scripting/child_rules.h"

#include <memory>
#include <string>
#include <vector>

#include "game/character_states/state_arrest.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_burning.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_motor.h"
#include "game/scripting/button_messenger.h"

namespace tavlin {

namespace {

// A null state matches no type, because dynamic_cast of a null pointer gives null.
template <class S>
bool Is(const ChildStatePtr& s) {
    return dynamic_cast<const S*>(s.get()) != nullptr;
}

const std::vector<std::string> kIdleTags{"Idle", "Main", "Alone"};
const std::vector<std::string> kWalkTags{"Walk", "Alone", "Fast"};

}  // namespace

CharacterControler* ChildOf(engine::GameObject* o) { return o ? o->GetComponent<CharacterControler>() : nullptr; }

bool IsSneaking(const CharacterControler& c) { return c.IsSneaking(); }

bool IsRunning(const CharacterControler& c) { return c.movement && c.movement->running; }

// A child without a motor faces as its scale says.
bool IsGoingRight(const CharacterControler& c) {
    if (CharacterMotor* motor = c.movement.get()) return motor->isGoingRight();
    return c.transform()->localScale().x > 0;
}

bool IsCaught(const CharacterControler& c) {
    const ChildStatePtr& s = c.currentState();
    return Is<State_Arrest>(s) || Is<State_Burning>(s) || Is<State_Blocked>(s) || Is<State_ResponsibleForGameEnd>(s);
}

bool IsWaiting(const CharacterControler& c) { return Is<State_Wait>(c.currentState()); }
bool IsFollowing(const CharacterControler& c) { return Is<State_MoveAfter>(c.currentState()); }

void SendToSafePlace(CharacterControler& c, engine::Vector3 safe, bool stay, float waitTime) {
    if (!c.stateMachine) return;
    const float speed = ButtonMessenger::kSafePositionSpeed;
    // Taken before any switch, since it is the state the chain must end in.
    ChildStatePtr current = c.currentState();
    if (stay) {
        c.stateMachine->SwitchState(
            std::make_shared<State_GoToPoint>(speed, safe, current, kIdleTags, kWalkTags, false, false));
        return;
    }
    // Built from the last step to the first, as each state needs its successor when constructed.
    // Position and facing are read now, before the child moves. A child at x = 4 sent to x = 7
    // with waitTime 2 walks to 7, waits 2 seconds, walks back to 4 and resumes its present state.
    auto back = std::make_shared<State_GoToPoint>(speed, c.transform()->position(), current, kIdleTags, kWalkTags,
                                                  true, IsGoingRight(c));
    auto wait = std::make_shared<State_WaitAndExecute>(waitTime, back);
    c.stateMachine->SwitchState(std::make_shared<State_GoToPoint>(speed, safe, wait, kIdleTags, kWalkTags, false, false));
}

}  // namespace tavlin
