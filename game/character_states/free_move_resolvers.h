#pragma once
// The prompt resolvers of the steered child, shared by free movement and its conveyor-belt
// copy: each reads the prompt shown for a key and gives the next state or none. The two
// differ only in the few rules below.
#include "game/character_states/child_state.h"
#include "game/characters/character_state.h"

namespace tavlin {

class GameInputEvent;

struct FreeMoveRules {
    bool passageOpenCheck = true;       // a closed passage is not entered (camera passages up, all down)
    bool pushPullOnHoldPrompt = true;   // the hold key pushes at the hold prompt, else at the action prompt
    bool ladderOnHold = true;           // the hold key also boards a ladder
    bool changePlace = true;            // the action key at a change place
    bool logLadderPushPull = true;      // the ladder push is logged
    bool leaderSendsGirlToHelp = true;  // the boy leading sends the girl to her spot at a ladder jump

    static const FreeMoveRules freeMove;
};

ChildStatePtr FreeMoveResolveUp(CharacterControler& owner, const GameInputEvent& e, const FreeMoveRules& rules);
ChildStatePtr FreeMoveResolveDown(CharacterControler& owner, const GameInputEvent& e, const FreeMoveRules& rules);
ChildStatePtr FreeMoveResolveHold(CharacterControler& owner, const GameInputEvent& e, const FreeMoveRules& rules);
// `s` is the state's copy of the child's flags; otherReasonToEnd is set when an item was taken.
ChildStatePtr FreeMoveResolveAction(CharacterControler& owner, const CharacterState& s, const FreeMoveRules& rules,
                                    bool& otherReasonToEnd);
ChildStatePtr FreeMoveResolveSteal(CharacterControler& owner);
ChildStatePtr FreeMoveResolveLadderJump(CharacterControler& owner, const FreeMoveRules& rules);

}  // namespace tavlin
