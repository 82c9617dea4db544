/*
 * Puts the child on a lever stand and turns stick input into lever animations and the stand's
 * actions. EnterState parents the child to the stand, lends its arms the lever grips and looks up
 * the lever animations once, so that ExecuteState can play stored records. Input stays locked by
 * the blocked flag until the entry animation calls back. ExitState undoes the grips and the
 * parenting from what EnterState saved, so the two must run as a pair.
 */
#include "game/character_states/state_move_two_levers.h"

#include <memory>

#include "game/actions/lever_actions.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/characters/prop_animation.h"
#include "game/input/game_input_event.h"

namespace tavlin {

namespace {

// A direction without an action is skipped here, so its lever still animates and the caller needs
// no check of its own.
void MoveTwoLeversFire(const engine::Ref<GameplayAction>& action, CharacterControler& o) {
    if (action) action->Action(o.gameObject());
}

}  // namespace

State_MoveTwoLevers::State_MoveTwoLevers(GA_Move_Two_Levers* ga) : ga(ga) {
    aParams = std::make_shared<AnimationParams>();
    aParams->scaleMovement = {1, 1};
}

// Both references are cleared first, so a child without arms, or a null object, leaves no arm from
// an earlier entry. When a side has several followers, the first one found wins.
void State_MoveTwoLevers::GetArms(engine::GameObject* o) {
    leftArmFollower = nullptr;
    rightArmFollower = nullptr;
    if (!o) return;
    for (ArmFollower* arm : o->GetComponentsInChildren<ArmFollower>(true)) {
        if (arm->side == ArmFollower::Direction::Left && !leftArmFollower) leftArmFollower = arm;
        if (arm->side == ArmFollower::Direction::Right && !rightArmFollower) rightArmFollower = arm;
    }
}

ChildStatePtr State_MoveTwoLevers::EnterState(CharacterControler& o) {
    owner = &o;
    blocked = true;
    CharacterMotor* motor = o.movement.get();
    if (motor && motor->isGoingRight()) motor->Flip();
    GetArms(o.gameObject());
    GA_Move_Two_Levers* stand = ga.get();
    if (stand && stand->objectToStandOn) {
        // The former parent has to be read before SetParent replaces it. The separate flag is
        // needed because a null former parent may simply mean that the child had none.
        formerParent_ = o.transform()->parent();
        parented_ = true;
        o.transform()->SetParent(stand->objectToStandOn->transform(), true);
    }
    if (motor) motor->SwitchMode(CharacterMotor::MovementMode::NoGravity, false);
    auto in = std::make_shared<AnimationParams>(FindTagged(o, {"Podnosnik", "In"}));
    in->scaleMovement = aParams->scaleMovement;
    aParams = in;
    if (in->data() && o.animator) {
        // Unlocks the controls when the animation ends; ExecuteState ignores the stick until then.
        in->onFinish.push_back(guard_.Once([this] { CorrectAnimationAndHands(); }));
        o.animator->SetAnimation(in);
    } else {
        blocked = false;  // nothing would call back
    }
    if (!stand) return nullptr;
    // Facing left, the left arm reaches the right lever.
    if (ArmFollower* left = leftArmFollower.get()) {
        // The old grip is saved before it is overwritten, because ExitState hands it back.
        oldLeft_ = left->holdHandsPointer.get();
        left->holdHandsPointer = stand->rightHoldHandsPointer.get();
        left->FollowCustom(true);
    }
    if (ArmFollower* right = rightArmFollower.get()) {
        oldRight_ = right->holdHandsPointer.get();
        right->holdHandsPointer = stand->leftHoldHandsPointer.get();
        right->FollowCustom(true);
    }
    pullX = FindPropTags(stand->leftLever.get(), std::vector<std::string>{"Forward"});
    pushX = FindPropTags(stand->leftLever.get(), std::vector<std::string>{"Backward"});
    idleX = FindPropTags(stand->leftLever.get(), std::vector<std::string>{"Idle"});
    pullY = FindPropTags(stand->rightLever.get(), std::vector<std::string>{"Forward"});
    pushY = FindPropTags(stand->rightLever.get(), std::vector<std::string>{"Backward"});
    idleY = FindPropTags(stand->rightLever.get(), std::vector<std::string>{"Idle"});
    return nullptr;
}

ChildStatePtr State_MoveTwoLevers::ExecuteState(CharacterControler& o) {
    GA_Move_Two_Levers* stand = ga.get();
    if (blocked || !stand || !o.myState.isControlled) return nullptr;
    const GameInputEvent& input = GameInputEvent::current();
    const engine::Vector2 stick = input.leftStick();
    Animations* x = stand->leftLever.get();
    Animations* y = stand->rightLever.get();
    // The x axis wins: y is read when x is exactly 0, and the special key when both are. A stick
    // at (0.2, 0.9) therefore works the left lever and fires onRight, while onUp stays silent. The
    // actions fire in every step of a held stick, not once per push.
    if (stick.x > 0) {
        PlayPropRecord(x, pullX);
        MoveTwoLeversFire(stand->onRight, o);
    } else if (stick.x < 0) {
        PlayPropRecord(x, pushX);
        MoveTwoLeversFire(stand->onLeft, o);
    } else {
        PlayPropRecord(x, idleX);
        if (stick.y > 0) {
            PlayPropRecord(y, pullY);
            MoveTwoLeversFire(stand->onUp, o);
        } else if (stick.y < 0) {
            PlayPropRecord(y, pushY);
            MoveTwoLeversFire(stand->onDown, o);
        } else {
            PlayPropRecord(y, idleY);
            if (input.specialActionDown()) {
                MoveTwoLeversFire(stand->onReturn, o);
                return std::make_shared<State_FreeMove>();
            }
        }
    }
    return nullptr;
}

ChildStatePtr State_MoveTwoLevers::ExitState(CharacterControler& o) {
    // The stand is left: the arms let go of its grips and the child its parent.
    if (ArmFollower* left = leftArmFollower.get()) {
        left->holdHandsPointer = oldLeft_.get();
        left->FollowCustom(false);
    }
    if (ArmFollower* right = rightArmFollower.get()) {
        right->holdHandsPointer = oldRight_.get();
        right->FollowCustom(false);
    }
    // Runs only if EnterState really parented the child, so a stand without objectToStandOn leaves
    // its parent alone.
    if (parented_) o.transform()->SetParent(formerParent_.get(), true);
    parented_ = false;
    return nullptr;
}

}  // namespace tavlin
