#pragma once
// What pushing alone and pushing together share: turning to the object and back to the way of
// motion, the blocked-side and ground-ahead tests, the wheels, the chest's side sensors, the
// release callback and the push sounds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/characters/animation_params.h"
#include "game/mechanisms/pull_push.h"

namespace tavlin {

class CharacterControler;
class VerticalMovement;
class tireRotation;

// The child turns to face the grab object (when it faces away from it).
void FaceGrabObject(CharacterControler& child, const PullPush& component);
// The child turns to its way of motion (when it faces against its speed).
void FaceMotion(CharacterControler& child);
// The motor takes over the hold: standard movement ended, the object's speed factor, no gravity.
void HoldWithMotor(CharacterControler& child, const PullPush& component);

// The moved object's chest has a blocker on the side of the stick's sign.
bool PushBlocked(const engine::Transform* pushed, float stickX);
// No ground ahead of the moved object in the stick's direction; a pull (the child faces away
// from the stick) looks past the holder.
bool PushGroundMissing(const CharacterControler& child, const PullPush& component, VerticalMovement& follower,
                       const engine::Transform* pushed, float stickX);
// Turns the wheels by the x the object is about to move, then moves it to `x` with the child's z.
void MovePushed(engine::Transform& pushed, const std::vector<engine::Ref<tireRotation>>& wheels, float x, float z);
// The wheels among the moved object's children.
std::vector<engine::Ref<tireRotation>> WheelsOf(const engine::Transform* pushed);
// The chest's side sensors forget the child: it never blocks the chest it holds.
void LeaveChestSensors(const engine::Transform* pushed, CharacterControler& child);

// The release request: "PushToIdle" once, its finish running `done` once. None when the child
// has no such animation, so the caller finishes at once.
AnimationRequest PushToIdleRequest(CharacterControler& child, std::function<void()> done);

// Posts a push sound on the component's object; an empty name posts nothing.
void PostPushSound(const PullPush* component, const std::string& name);

// The sound scheme on a push state's fields (its component and its three flags): the start,
// the loop (each moving step after a start) and the end of a push, and the end only when it
// has not been posted since the last start.
template <class S>
void PushSoundStart(S& s) {
    s.wasEndMusicPlayed = false;
    s.wasStartMusicPlayed = true;
    s.pushLoopEventTimeElapsed = 0;
    if (const PullPush* c = s.pullPushComponent.get()) PostPushSound(c, c->soundEventOnStartPush);
}
template <class S>
void PushSoundLoop(S& s, float dt) {
    const PullPush* c = s.pullPushComponent.get();
    if (!c) return;
    s.pushLoopEventTimeElapsed += dt;
    if (s.pushLoopEventTimeElapsed > c->onPushingEventIntervals && !c->soundEventOnPushing.empty()) {
        s.pushLoopEventTimeElapsed = 0;
        PostPushSound(c, c->soundEventOnPushing);
    }
}
template <class S>
void PushSoundEnd(S& s) {
    s.wasEndMusicPlayed = true;
    s.wasStartMusicPlayed = false;
    s.pushLoopEventTimeElapsed = 0;
    if (const PullPush* c = s.pullPushComponent.get()) PostPushSound(c, c->soundEventOnEndPush);
}
template <class S>
void PushSoundEndOnce(S& s) {
    if (!s.wasEndMusicPlayed) s.PlayEndPushingSound();
}

}  // namespace tavlin
