#pragma once
// What the zones and the condition actions ask of a child: its pair role, whether it sneaks or
// runs, whether it is caught, waiting or following, and the walk out of the way to a safe place.
// States and motor flags of other parts are read here, in one place.
#include "engine/math/vector3.h"
#include "game/characters/character_controler.h"

namespace tavlin {

// The child of a scene object, or null for anything else.
CharacterControler* ChildOf(engine::GameObject* o);

inline bool IsFollower(const CharacterControler& c) { return c.myState.roleInPair == CharacterState::Role::Follow; }
// The motor's sneaking flag.
bool IsSneaking(const CharacterControler& c);
// The motor's running flag.
bool IsRunning(const CharacterControler& c);
// The motor faces right.
bool IsGoingRight(const CharacterControler& c);

// In a state of a caught child: arrested, burning, blocked or ending the game (or a kind of
// one of them), where trigger zones refuse it.
bool IsCaught(const CharacterControler& c);
// Waiting (State_Wait or a kind of it).
bool IsWaiting(const CharacterControler& c);
// Following (State_MoveAfter or a kind of it).
bool IsFollowing(const CharacterControler& c);

// Walks the child at the zone speed to `safe`. With `stay` it then goes back to its present
// state; otherwise it waits `waitTime` seconds there, walks back to where it stands now, facing
// as it does now, and follows again.
void SendToSafePlace(CharacterControler& c, engine::Vector3 safe, bool stay, float waitTime);

}  // namespace tavlin
