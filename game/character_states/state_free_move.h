#pragma once
// State_FreeMove: the child the player steers, and the state most others return to. Each step
// chooses the movement animation from the motor's present speed, resolves the stick and the
// keys through the prompts the child shows into a next state, and hands the stick's x to the
// motor (which only changes the speed; it moves the child in its own step). It also sneaks
// (boy) or runs (girl) while the special-action key is held, takes and drops the partner's
// hand, and keeps the two children from both being in free movement for long.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/characters/character_state.h"
#include "game/input/game_input_event.h"
#include "game/core/save_state.h"

namespace tavlin {

class ArmFollower;
class HoldHandsPointer;

class State_FreeMove : public ChildState, public ISaveState {
public:
    static constexpr float BOTH_FREE_MOVE_MAX_TIME = 1.0f;  // seconds
    static constexpr const char* ALONE = "Alone";
    static constexpr const char* PAIR = "Pair";
    static constexpr const char* BG = "BG";
    static constexpr const char* GB = "GB";
    static constexpr const char* PAIR_GB = "PairGB";
    static constexpr const char* PAIR_BG = "PairBG";
    static constexpr const char* SNEAK = "Sneak";
    static constexpr const char* RUN = "Run";
    static constexpr const char* LIGHT = "Light";
    static constexpr const char* SLOW = "Slow";
    static constexpr const char* IDLE = "Idle";

    struct SaveData {
        bool lastMain = false;
        bool idle = true;
        float lastIdleTime = 0;
        float releaseMoveDump = 5;
        float timeMin = 0;  // written as 0, never read
        float timeCurrent = 0;
        float lastX = 0;
        bool move = false;
        bool changeThisFrame = false;
        bool safeToStop = false;
    };

    State_FreeMove();

    GameInputEvent e;                       // the input record of the current step
    CharacterState s;                       // copy of the owner's flags, taken at entry and each step
    CharacterControler* owner = nullptr;
    std::vector<AnimRecord> idlePairGB;
    std::vector<AnimRecord> idlePairBG;
    AnimRecord mainIdlePairGB;
    AnimRecord mainIdlePairBG;
    std::vector<AnimRecord> idleAnimations;
    AnimRecord mainIdle;
    bool lastMain = false;                  // the main idle plays
    bool idle = true;                       // the stick was at rest in the last step
    float lastIdleTime = 0;                 // seconds idle since the last idle was chosen
    float releaseMoveDump = 5;              // per second: how fast a released stick decays to 0
    float timeCurrent = 0;                  // seconds of the current move or release
    float lastX = 0;                        // the last stick x sent to the motor, decayed while released
    bool move = false;                      // saved and restored only
    bool changeThisFrame = false;           // an idle was just chosen: the next idle loop and request are skipped
    bool safeToStop = false;                // an idle plays, so the speed may be zeroed at once
    bool areBothFreeMove = false;           // the boy is in free movement too (the girl's state keeps it)
    float bothFreeMoveTimeElapsed = 0;      // seconds both have been in free movement
    AnimationRequest walkParams;            // the one walking request: transitive and looped
    std::vector<engine::Ref<ArmFollower>> girlArmFollowers;  // appended at each entry
    std::vector<engine::Ref<ArmFollower>> boyArmFollowers;
    engine::Ref<HoldHandsPointer> holdHandsPointer;           // the scene's shared one, found at entry

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void UpdateMovementAnimation(CharacterControler& owner);
    // Idle variety: the loop callback of the idle requests.
    void HandleAnimationEnd();
    // The walk's loop callback: the speed may be zeroed once an idle plays.
    void WalkStopCallback();
    // Hand holding of the children's arms.
    void SetArmFollow(bool shouldHoldHands);
    void HoldBothHands();

    // Run in the girl's step: the boy in free movement (itself or a subclass) for more than
    // BOTH_FREE_MOVE_MAX_TIME goes to waiting and she keeps the control.
    static void BothFreeMoveRule(CharacterControler& owner, bool& areBoth, float& elapsed, float dt);

    using ArmList = std::vector<engine::Ref<ArmFollower>>;
    // The children's arm constraints appended to the lists, the girl's set to lead.
    static void CollectArmFollowers(ArmList& girlArms, ArmList& boyArms);
    // The steered child's hand meets the other's (off on the other side).
    static void SetArmFollow(const CharacterControler* owner, const ArmList& girlArms, const ArmList& boyArms,
                             bool shouldHoldHands);

    // The girl's role in the pair as an animation tag: "Alone", "PairBG" while she leads,
    // "PairGB" while she follows.
    static const char* CheckPairTag();
    static bool GirlLead();
    // Whether the child may get into its hiding place: always the boy; the girl when the place
    // takes two and she leads a pair, or the boy already hides there.
    static bool CanGetIntoHideout(const CharacterControler* owner);

    // The transitions; each gives the next state or none.
    ChildStatePtr ResolveUpMovements(CharacterControler& owner, const GameInputEvent& e);
    ChildStatePtr ResolveDownMovements(CharacterControler& owner, const GameInputEvent& e);
    ChildStatePtr ResolveHoldGesture(CharacterControler& owner, const GameInputEvent& e, bool& otherReasonToEnd);
    ChildStatePtr ResolveActionPressed(CharacterControler& owner, const GameInputEvent& e, bool& otherReasonToEnd);
    ChildStatePtr ResolveTapUp(CharacterControler& owner, const GameInputEvent& e, bool& otherReasonToEnd);
    ChildStatePtr ResolveStealPressed(CharacterControler& owner, const GameInputEvent& e);

    CallbackGuard guard;  // callbacks made through it run only while the state lives

private:
    // The running jump and the hiding places, after the move.
    ChildStatePtr ResolveRunningJump(CharacterControler& owner);
    ChildStatePtr ResolveHidingPlace(CharacterControler& owner);
    void SneakOrRun(CharacterControler& owner);
    // The standing request, reused while its animation and transitions stay the same.
    const AnimationRequest& IdleRequest(const AnimRecord& record, bool transitive, bool withCallback);

    AnimationRequest idleRequest_;
    AnimationRequest upperRequest_;
};

// The resumable values of one free-movement state, carried to a new one.
struct RecoverFreeMove {
    State_FreeMove::SaveData values;

    // Copies every value but timeMin; without a state logs "State is null!" and takes those of
    // a new state.
    static RecoverFreeMove Create(const State_FreeMove* state);
    // Forces a new free movement on the child and writes the values into it.
    void RecoverState(CharacterControler& target) const;
};

}  // namespace tavlin
