#pragma once
// Input-control actions: scripted moments take the controls from the children and give them
// back, and set the smaller locks of level scripting (walking only right, arrest immunity).
// The giving-back actions read what the taking action remembered at its last use; that memory
// belongs to the live action and is not saved.
#include <vector>

#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/scripting/enum_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterControler;
class CharacterMotor;
class DisguiseController;
class EscapableBlocker;
class Pelvorn;

class GA_Player_Remove_Input : public GameplayAction {
public:
    // Parked children in these exact states stay in them (only their control flag is cleared).
    static const std::vector<StateClass>& dontSwitch();

    bool useDecelleration = false;  // walking children slow down first; the chain waits for them
    bool useWithGirl = true;
    bool useWithBoy = true;
    bool useWithTarget = false;     // the child that fired the action
    bool keeepExistingAnimation = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("useDecelleration", useDecelleration);
        v("useWithGirl", useWithGirl);
        v("useWithBoy", useWithBoy);
        v("useWithTarget", useWithTarget);
        v("keeepExistingAnimation", keeepExistingAnimation);
    }

    const ChildStatePtr& boyLastState() const { return _boyLastState; }
    const ChildStatePtr& girlLastState() const { return _girlLastState; }
    const ChildStatePtr& targetLastState() const { return _targetLastState; }

    // Remembered at each use.
    ChildStatePtr _boyLastState, _girlLastState, _targetLastState;
    bool boyCanChange = false, girlCanChange = false, targetCanChange = false;
    bool boyIsControled = false;
    engine::Ref<CharacterControler> target;
    bool isBoyDeaccelerated = false, isGirlDeaccelerated = false, isTargetDecelerated = false;

    void PerformedAction() override;
    // Goes on only once every chosen child is marked as stopped.
    void TryFireNextAction();
    void GoToWaitAndFireNextAction();
    // The stopping state's report: `child` is at rest.
    void ReportStopped(CharacterControler& child);

private:
    bool TargetChosen() const { return useWithTarget && target; }
    void Park(CharacterControler* child, const ChildStatePtr& remembered);
    bool inEffect_ = false;    // inside PerformedAction
    bool continued_ = false;   // this use's chain went on already
};

// Gives both children back their flags and, by override, a state.
class GA_Player_Regain_Input : public GameplayAction {
public:
    engine::Ref<GA_Player_Remove_Input> remover;
    bool overrideBoyState = false, overrideGirlState = false;
    EnumState boyState = EnumState::State_2PushPull, girlState = EnumState::State_2PushPull;
    bool canChangeToBoyReturn = false, canChagngeToGirlReturn = false;
    bool returnOldFreeMove = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("remover", remover);
        v("overrideBoyState", overrideBoyState);
        v("overrideGirlState", overrideGirlState);
        v("boyState", boyState);
        v("girlState", girlState);
        v("canChangeToBoyReturn", canChangeToBoyReturn);
        v("canChagngeToGirlReturn", canChagngeToGirlReturn);
        v("returnOldFreeMove", returnOldFreeMove);
    }
    void PerformedAction() override;
};

// Puts both children back into the very states they had when the controls were taken.
class GA_Player_Regain_Input_For_Dummies : public GameplayAction {
public:
    bool girlRegainInput = true, boyRegainInput = true;
    bool overrideControlToGirl = false, overrideControlToBoy = false;
    bool returnOldFreeMove = false, forceCanChangeTrue = false;
    engine::Ref<GA_Player_Remove_Input> remover;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("girlRegainInput", girlRegainInput);
        v("boyRegainInput", boyRegainInput);
        v("overrideControlToGirl", overrideControlToGirl);
        v("overrideControlToBoy", overrideControlToBoy);
        v("returnOldFreeMove", returnOldFreeMove);
        v("forceCanChangeTrue", forceCanChangeTrue);
        v("remover", remover);
    }
    void Start() override;
    void PerformedAction() override;
};

// Gives the remover's target child back.
class GA_RegainTargetInput : public GameplayAction {
public:
    engine::Ref<GA_Player_Remove_Input> remover;
    bool overrideTargetState = false;
    EnumState targetState = EnumState::State_2PushPull;
    bool returnOldFreeMove = false;
    bool canChangeToTargetRestore = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("remover", remover);
        v("overrideTargetState", overrideTargetState);
        v("targetState", targetState);
        v("returnOldFreeMove", returnOldFreeMove);
        v("canChangeToTargetRestore", canChangeToTargetRestore);
    }
    void PerformedAction() override;
};

// Hands the named disguise back to the player.
class GA_Disguise_Regain_Input : public GameplayAction {
public:
    engine::Ref<DisguiseController> disguise;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("disguise", disguise);
    }
    void PerformedAction() override;
};

// Puts the named disguise on at once.
class GA_Force_Disguise : public GameplayAction {
public:
    engine::Ref<DisguiseController> disguise;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("disguise", disguise);
    }
    void PerformedAction() override;
};

// The calling disguise may be taken off again, or not.
class GA_Disguise_Allow_Takeoff : public GameplayAction {
public:
    void PerformedAction() override;
};

class GA_Disguise_Prevent_Takeoff : public GameplayAction {
public:
    void PerformedAction() override;
};

// Switches on the follow camera's lock that keeps both children in view.
class GA_LockPlayersInScreen : public GameplayAction {
public:
    engine::Ref<Pelvorn> target;
    bool overideOffset = false;
    float newOffset = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("overideOffset", overideOffset);
        v("newOffset", newOffset);
    }
    void PerformedAction() override;
};

// A motor with the flag treats a leftward move as a stop. Without targets the caller's motor
// becomes the one target, kept for later uses.
class GA_WalkOnlyRight : public GameplayAction {
public:
    std::vector<engine::Ref<CharacterMotor>> targets;
    bool walkOnlyRight = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targets", targets);
        v("walkOnlyRight", walkOnlyRight);
    }
    void PerformedAction() override;
};

// Enemies do not arrest the chosen children for some seconds from the last use.
class GA_Prevent_Arrest : public GameplayAction {
public:
    bool useWithGirl = false, useWithBoy = false;
    float preventForSeconds = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("useWithGirl", useWithGirl);
        v("useWithBoy", useWithBoy);
        v("preventForSeconds", preventForSeconds);
    }
    void PerformedAction() override;

private:
    void Prevent(CharacterControler* child);
};

// Turn the blocker's pass-through off or on.
class GA_Switch_Escapable_Off : public GameplayAction {
public:
    engine::Ref<EscapableBlocker> escaplable;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("escaplable", escaplable);
    }
    void PerformedAction() override;
};

class GA_Switch_Escapable_On : public GA_Switch_Escapable_Off {
public:
    void PerformedAction() override;
};

}  // namespace tavlin
