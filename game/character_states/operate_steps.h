#pragma once
// What the button, handle and wheel actions share: the walk to the standing point and the
// wait for it, holding the child for animations played on it directly, re-arming a held
// chain, and timers that count only frames in which play ran.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class CharacterControler;
class GameInputEvent;
class GameplayAction;

namespace operate {

inline constexpr float kWalkSpeed = 10;

// The child's controller on the caller's object; none without one.
CharacterControler* ChildOf(const GameplayAction& action);
// Switches the child to a scripted walk to `target` that ends facing right or left.
void WalkTo(CharacterControler& child, engine::Vector3 target, bool turnedRight);
// Waits a frame at a time while the child walks (a gone child ends it).
engine::Routine WaitForWalk(engine::Ref<CharacterControler> child);
// Both: the walk, and the wait until it ends.
engine::Routine WalkThere(engine::Ref<CharacterControler> child, engine::Vector3 target, bool turnedRight);
// A wait of `seconds` of game time first (a handle or a wheel lets its prop settle), then
// the walk and the wait for it; then fires `beforeTimer` with `caller` when the child is still
// there. False when the child is gone.
engine::Routine WaitWalkArrive(engine::Ref<CharacterControler> child, float seconds, engine::Vector3 target,
                               bool turnedRight, engine::Ref<GameplayAction> beforeTimer,
                               engine::Ref<engine::GameObject> caller);
// The child stands still in a bare animation state: actions play on it directly.
void Hold(CharacterControler& child);
// Plays the first animation carrying every tag on the child; false when there is none.
bool PlayOnChild(CharacterControler& child, const std::vector<std::string>& tags, bool loop);
// The held chain goes on after its delay.
void ReArm(GameplayAction& action);
// Counts `seconds` of frame time: the frame it starts in, then only frames whose previous
// frame ran play (not paused, no cutscene).
engine::Routine ReadySeconds(float seconds);
// The key that leaves a button or a handle: the action key on touch devices, else the
// special-action key.
bool LeaveKeyDown(const GameInputEvent& e);

}  // namespace operate
}  // namespace tavlin
