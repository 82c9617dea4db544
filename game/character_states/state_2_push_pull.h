#pragma once
// State_2PushPull: a child holds an object too heavy for one. The object moves only while both
// children hold it; the controlled child's stick then drives both, otherwise the stick plays
// the try animations. Each child lets go with the release key, playing "PushToIdle" with
// switching barred. Persistent through a switch of control; not saved.
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_params.h"

namespace tavlin {

class PullPush;
class VerticalMovement;
class tireRotation;

class State_2PushPull : public ChildState {
public:
    State_2PushPull() = default;
    State_2PushPull(engine::BoxCollider2D* collider, int newLayer);

    engine::Ref<PullPush> pullPushComponent;         // on the grabbed side collider's object
    float offset = 0;                                // object x - child x after the snap
    engine::Ref<engine::BoxCollider2D> col;          // the side grabbed
    engine::Ref<engine::Transform> pushedTransform;  // the object that moves
    engine::Ref<VerticalMovement> pushedMovement;    // its ground follower, or none
    bool canPush = false;                            // the other child holds the same object
    engine::Ref<CharacterControler> other;
    float directions = 1;                            // +1 facing right after turning to the object
    engine::Vector3 off;                             // this child's grab offset on this side (z 0)
    int newLayer = 0, oldLayer = 0;                  // sorting order while holding, and before
    bool wasStartMusicPlayed = false;
    float pushLoopEventTimeElapsed = 0;
    bool wasEndMusicPlayed = false;
    AnimationRequest failedPullParams, failedPushParams;  // the try animations
    bool isExiting = false;                          // "PushToIdle" plays
    bool isExitingCompletedOtherState = false;       // ... and finished after this state was replaced
    bool oldCanSwitchGirl = true, oldCanSwitchBoy = true;  // canChangeTo when letting go began

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void PlayStartPushingSound();
    void PlayLoopPushingSound();
    void PlayEndPushingSound();

private:
    struct Poses {
        AnimationRequest push, pull, idle;
    };
    static Poses PosesOf(CharacterControler& c);
    static void Play(CharacterControler* c, const AnimationRequest& r);
    // The other child's hold on the same object, or none.
    State_2PushPull* PartnerHold() const;
    ChildStatePtr LetGo(CharacterControler& owner);
    void PlayTry(CharacterControler& owner, float stick);
    void Move(CharacterControler& owner, float stick);
    void ZeroBoth(CharacterControler& owner);
    void EndSoundOnce();

    CharacterControler* owner_ = nullptr;
    Poses mine_, partner_;
    std::vector<engine::Ref<tireRotation>> wheels_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
