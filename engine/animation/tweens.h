#pragma once
// The game's tweens: one runner stepped in the tween phase (8) on scaled time (or real time
// per tween), and accessors that tie tweens to transforms. A tween made through these
// helpers drops silently, without completion, once its target is destroyed.
#include "engine/animation/tween.h"

namespace engine {

class Object;
class Transform;

namespace tweens {

TweenRunner& Runner();

// Transform accessors, through a handle: a destroyed transform reads zero and takes nothing.
Vector3Access Position(Transform* t);
Vector3Access LocalPosition(Transform* t);
Vector3Access LocalEulerAngles(Transform* t);
Vector3Access LocalScale(Transform* t);

// Makes the options' alive test and owner follow the target.
TweenOptions For(Object* target, TweenOptions options);

// Moves of a transform (world or local position), bound to it.
TweenId MoveTo(Transform* t, Vector3 to, TweenOptions o, uint8_t axes = kTweenAllAxes);
TweenId MoveLocalTo(Transform* t, Vector3 to, TweenOptions o, uint8_t axes = kTweenAllAxes);
TweenId MoveBy(Transform* t, Vector3 offset, TweenOptions o, uint8_t axes = kTweenAllAxes);
// Starts a spec with its options bound to the target.
TweenId Start(Object* target, const TweenSpec& spec);
// Kills the tweens bound to the target's object, without completions.
int KillTweensOf(Object* target);

}  // namespace tweens
}  // namespace engine
