#pragma once
// State_TasmociagFreemove: the steered child's walk on the conveyor belt, hand in hand with the
// follower. Like free movement, but the child never turns round, standing plays a slow walk
// and walking against the belt the idle; a released stick dies down more gently, and only the
// up, down, hold and action keys are resolved. It is not a free movement for the states that
// test for one by class.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/characters/character_state.h"
#include "game/core/save_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class Animations;
class ArmFollower;
class HoldHandsPointer;

class State_TasmociagFreemove : public ChildState, public ISaveState {
public:
    static constexpr float BOTH_FREE_MOVE_MAX_TIME = 1.0f;  // seconds
    static constexpr float kReleaseMoveDump = 2.25f;        // per second

    State_TasmociagFreemove();

    GameInputEvent e;
    CharacterState s;
    CharacterControler* owner = nullptr;
    AnimRecord moveAnim;  // never used
    std::vector<AnimRecord> idlePairGB;
    std::vector<AnimRecord> idlePairBG;
    AnimRecord mainIdlePairGB;
    AnimRecord mainIdlePairBG;
    engine::Ref<Animations> animSetter;  // set at entry, never read
    std::vector<AnimRecord> idleAnimations;
    AnimRecord mainIdle;
    std::vector<engine::Ref<ArmFollower>> girlArmFollowers;
    std::vector<engine::Ref<ArmFollower>> boyArmFollowers;
    engine::Ref<HoldHandsPointer> holdHandsPointer;
    bool lastMain = false;
    bool idle = true;
    float lastIdleTime = 0;
    float releaseMoveDump = kReleaseMoveDump;
    float timeMin = 0.3f;  // never read
    float timeCurrent = 0;
    float lastX = 0;
    bool move = false;
    bool changeThisFrame = false;
    bool safeToStop = false;
    bool areBothFreeMove = false;
    float bothFreeMoveTimeElapsed = 0;
    AnimationRequest walkParams;  // looping and transitive

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler&) override { return nullptr; }
    // The class name alone is kept: a restore puts the child back on the belt afresh.
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}

    ChildStatePtr ResolveUpMovements(CharacterControler& owner, const GameInputEvent& e);
    ChildStatePtr ResolveDownMovements(CharacterControler& owner, const GameInputEvent& e);
    ChildStatePtr ResolveHoldGesture(CharacterControler& owner, const GameInputEvent& e, bool& otherReasonToEnd);
    ChildStatePtr ResolveActionPressed(CharacterControler& owner, const GameInputEvent& e, bool& otherReasonToEnd);
    ChildStatePtr ResolveStealPressed(CharacterControler& owner, const GameInputEvent& e);  // not called on the belt
    void UpdateMovementAnimation(CharacterControler& owner);
    void HandleAnimationEnd();
    void WalkStopCallback();
    static bool GirlLead();
    static const char* CheckPairTag();
    void SetArmFollow(bool shouldHoldHands);
    void HoldBothHands();

    CallbackGuard guard;  // callbacks made through it run only while the state lives

private:
    void SneakOrRun(CharacterControler& owner);
    const AnimationRequest& IdleRequest(const AnimRecord& record);

    AnimationRequest idleRequest_;
    AnimationRequest upperRequest_;
};

}  // namespace tavlin
