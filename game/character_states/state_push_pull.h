#pragma once
// State_PushPull: one child holds a heavy object by one side and moves it along the ground,
// pushing (walking towards it) or pulling (walking away without turning), for as long as the
// hold key is held. Letting go plays "PushToIdle" first. Not saved: a restore puts the child
// into free movement, following or waiting.
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_params.h"

namespace tavlin {

class PullPush;
class VerticalMovement;
class tireRotation;

class State_PushPull : public ChildState {
public:
    State_PushPull() = default;
    State_PushPull(engine::BoxCollider2D* collider, float y);

    engine::Ref<PullPush> pullPushComponent;         // on the grabbed side collider's object
    float offsetX = 0;                               // object x - child x after the snap
    float offsetY = 0;                               // object y - child y at the same moment
    engine::Ref<engine::BoxCollider2D> col;          // the side grabbed
    engine::Ref<engine::Transform> pushedTransform;  // the object that moves
    engine::Ref<VerticalMovement> pushedMovement;    // its ground follower, or none
    float y = 0;                                     // the child's height when made; kept only
    float directions = 1;                            // +1 facing right after turning to the object
    int newLayer = 0;                                // sorting order while holding
    int oldLayer = 0;                                // ... and before
    bool wasStartMusicPlayed = false;
    float pushLoopEventTimeElapsed = 0;              // seconds since the last loop sound
    bool wasEndMusicPlayed = false;
    bool isExiting = false;                          // "PushToIdle" plays; the step does nothing
    CharacterControler* owner = nullptr;
    bool oldCanSwitchBoy = true, oldCanSwitchGirl = true;  // canChangeTo when the release began

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // Begins the release; the state to go to when it finished at once (no "PushToIdle").
    ChildStatePtr EndPushing();
    void PlayStartPushingSound();
    void PlayLoopPushingSound();
    void PlayEndPushingSound();

private:
    // The release's end: both switch flags back, then free movement or waiting while this
    // state is still the child's; none otherwise.
    ChildStatePtr FinishRelease();
    // Gone component or object: the hold ends at once, as when it is switched off.
    ChildStatePtr LetGoOfGone(CharacterControler& owner) const;
    void PlayCart(bool moving) const;
    void EndSoundOnce();

    std::vector<engine::Ref<tireRotation>> wheels_;
    AnimationRequest pushParams_, pullParams_, idleParams_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
