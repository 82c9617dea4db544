#pragma once
// State_MoveTwoLevers: the child stands on a two-lever stand, a hand on each lever. The
// stick's x works one lever and its y the other, firing the stand's direction action in every
// step it is held; the special-action key leaves. Leaving lets go of the levers and gives the
// child its former parent back.
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class ArmFollower;
class GA_Move_Two_Levers;
class HoldHandsPointer;

class State_MoveTwoLevers : public ChildState {
public:
    State_MoveTwoLevers() = default;
    explicit State_MoveTwoLevers(GA_Move_Two_Levers* ga);

    CharacterControler* owner = nullptr;
    engine::Ref<GA_Move_Two_Levers> ga;
    engine::Ref<ArmFollower> leftArmFollower, rightArmFollower;
    bool blocked = true;
    AnimationRequest aParams;
    AnimRecord pullX, pushX, pullY, pushY, idleX, idleY;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void CorrectAnimationAndHands() { blocked = false; }
    // The child's first arm follower on each side.
    void GetArms(engine::GameObject* o);

private:
    CallbackGuard guard_;
    engine::Ref<engine::Transform> formerParent_;
    engine::Ref<HoldHandsPointer> oldLeft_, oldRight_;
    bool parented_ = false;
};

}  // namespace tavlin
