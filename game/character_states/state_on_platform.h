#pragma once
// State_OnPlatform: riding the lever lift with both hands on its levers. The stick's y works
// the left lever and moves the lift between its three heights (one height per 1.25 s while
// held); its x works the right lever and drives the lift sideways; a full push up or down takes
// a passage from the lift, the action key at a window starts a look through it, and the
// special-action key at the lowest height climbs off. The child rides as a child object of the
// lift's upper ledge and gets its former parent back when it leaves.
#include <string>

#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/mechanisms/get_on_platform.h"

namespace tavlin {

class CharacterMotor;
class HoldHandsPointer;
class VerticalMovement;

class State_OnPlatform : public ChildState {
public:
    static constexpr float REQUIRED_TIME = 1.25f;  // seconds a height move locks the levers
    static constexpr const char* TWEEN_NAME = "platformTween";
    static constexpr float kPassageStick = 0.5f;   // a stick push beyond this takes a passage
    static constexpr float kSettleTime = 1.5f;     // the settling tween onto the upper spot

    State_OnPlatform() = default;
    explicit State_OnPlatform(GetOnPlatform* ga);

    engine::Ref<GetOnPlatform> ga;       // the lift
    engine::Ref<CharacterMotor> motor;   // the lift's own motor, for the sideways drive
    bool movingUpDown = false;
    float timeLastMovementStarted = 0;   // engine time
    CharacterControler* owner = nullptr;
    bool blocked = true;
    engine::Ref<HoldHandsPointer> oldLeft, oldRight;  // the arm followers' grips before
    bool oldAutoUpdate = true;
    AnimationRequest aParams;
    bool wasMovementLeftRight = false;   // a sideways run is going

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void CorrectAnimationAndHands();
    void GoingOutOfPlatformFinished();
    // Starts a look through the prompted window; false when there is none to look through.
    bool ProcessActionButton();
    ChildStatePtr ResolveUpMovement();
    ChildStatePtr ResolveDownMovement();

private:
    void PlayRider(std::initializer_list<TagRef> tags, bool loop, bool force, bool withCallback);
    void MoveHeight(int by);
    void ClimbOff();
    void Post(const std::string& event) const;
    VerticalMovement* LiftFollower() const;
    CallbackGuard guard_;
    engine::Ref<engine::Transform> formerParent_;
    bool parented_ = false;
    bool leaving_ = false;  // "Out" plays towards the window or off the lift
    engine::Vector3 walkTo_;
    ChildStatePtr windowState_;
};

}  // namespace tavlin
