#pragma once
// The states of the disguise's own machine: hidden, putting on, walking. The simple ones save
// the text "a"; the controller names them in its record.
#include <memory>
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"
#include "game/input/game_input_event.h"
#include "game/input/game_key_sprites.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

class DisguiseController;

using DisguiseState = State<DisguiseController>;
using DisguiseStatePtr = StatePtr<DisguiseController>;

// A state whose record is the fixed text "a" (its restore reads nothing).
class DisguiseSimpleSave : public ISaveState {
public:
    std::string ProcessSave() override { return "a"; }
    void RestoreFromSave(const std::string&) override {}
};

// Hidden: the costume fades out over 2 seconds and stays invisible.
class Disguise_State_Idle : public DisguiseState, public DisguiseSimpleSave {
public:
    engine::RoutineHandle fade;
    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    DisguiseStatePtr ExitState(DisguiseController& owner) override;
    // Stops the fade and makes the costume opaque again.
    void StopFade(DisguiseController& owner);
};

// Walking in the disguise under the player's control: the take-off key, passages at their
// prompts, action zones pressed, and a released stick easing off.
class Disguise_State_FreeMove : public DisguiseState, public DisguiseSimpleSave {
public:
    static constexpr const char* PRESS_TO_TAKEOFF_PROMPT = "PRESS_TO_TAKEOFF_PROMPT";
    static constexpr float releaseMoveDump = 2.25f;  // stick units per second

    Disguise_State_FreeMove();
    GameInputEvent e;
    engine::Ref<DisguiseController> owner;
    AnimRecord idleAnimation, walkAnimation, orderAnimation;
    AnimationRequest walkParams, idleParams, orderParams;
    bool safeToStop = false;
    bool isInOrderAnimation = false;
    float lastX = 0;  // the last stick x sent to the motor

    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    DisguiseStatePtr ExecuteState(DisguiseController& owner) override;
    DisguiseStatePtr ExitState(DisguiseController& owner) override;
    void UpdateMovementAnimation(DisguiseController& owner);
    DisguiseStatePtr ProcessButtonPresses(DisguiseController& owner);
    void UpdatePosition(DisguiseController& owner);
    DisguiseStatePtr ResolveUpMovement(DisguiseController& owner);
    DisguiseStatePtr ResolveDownMovement(DisguiseController& owner);
    void WalkStopCallback();

private:
    DisguiseStatePtr ResolveTransport(DisguiseController& owner, GameKeySprites key);
    // The animation callbacks outlive the state; they reach it only while it is alive.
    std::shared_ptr<Disguise_State_FreeMove*> self_;
    bool touchKeyOffered_ = false;
};

// Putting the disguise on: after `time` seconds both children go in at the boy's place.
class Disguise_State_PutOn : public DisguiseState, public DisguiseSimpleSave {
public:
    Disguise_State_PutOn() = default;
    explicit Disguise_State_PutOn(float waitTime) : time(waitTime) {}
    engine::Ref<DisguiseController> owner;
    float time = 0;
    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    DisguiseStatePtr ExecuteState(DisguiseController& owner) override;
    DisguiseStatePtr ExitState(DisguiseController& owner) override;
    // The children go in and the disguise walks.
    static void GoIn(DisguiseController& owner);
};

// Taking the disguise off: the children come out at their heights and the costume hides
// once its animation ends.
class Disguise_State_TakeOff : public DisguiseState, public DisguiseSimpleSave {
public:
    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    static void FreeKids(DisguiseController& owner);
    static void FreeKid(CharacterControler* child, ChildStatePtr nextState, engine::Transform* lastParent,
                        engine::Vector3 position);
};

// Taking a passage: the costume fades out, comes out at the other end, fades in and walks on
// after a short stand. The passage's exit and fade-out actions fire as it leaves.
class Disguise_State_Teleport_Simplified : public DisguiseState {
public:
    Disguise_State_Teleport_Simplified() = default;
    explicit Disguise_State_Teleport_Simplified(Teleporter_Simplified* entry) : enterTeleport(entry) {}
    bool actionsFinished = false;  // the passage's routine has ended
    engine::Ref<Teleporter_Simplified> enterTeleport;
    engine::Ref<Teleporter_Simplified> exitTeleport;  // the entry's other end
    engine::Ref<DisguiseController> owner;

    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    DisguiseStatePtr ExecuteState(DisguiseController& owner) override;
    DisguiseStatePtr ExitState(DisguiseController& owner) override;
    void onBeforeTransitionEnter();
    void repositionAndAnimationAfterEnter();
    void onActionsFinished();
    // The exit's fade-out action, at the end of the frame the disguise walks on.
    static engine::Routine ExitRoutine(engine::Ref<DisguiseController> owner, engine::Ref<Teleporter_Simplified> exit);

protected:
    // Keeps the owner and stops it; false (with the walking state) for a passage without an exit.
    bool Begin(DisguiseController& o, DisguiseStatePtr& next);
    // At the exit, feet on its point, the "idle" animation playing.
    void PlaceAtExit();
    // A callback that does nothing once this state is gone.
    Teleporter_Simplified::Callback Guarded(void (Disguise_State_Teleport_Simplified::*fn)());

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Taking a passage with a camera transition: the exit's camera becomes the children's, the
// passage's camera routine covers the move, and the costume does not fade.
class Disguise_State_Teleport : public Disguise_State_Teleport_Simplified {
public:
    using Disguise_State_Teleport_Simplified::Disguise_State_Teleport_Simplified;
    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    void repositionAfterEnter() { PlaceAtExit(); }
    void onAfterTransitionExit() {}
};

// Toppling at an edge, then back to the state it interrupted.
class Disguise_State_Topple : public DisguiseState {
public:
    Disguise_State_Topple() = default;
    explicit Disguise_State_Topple(DisguiseStatePtr returnTo) : currentMachineState(std::move(returnTo)) {}
    DisguiseStatePtr currentMachineState;  // the state to return to
    bool good = false;                     // the topple animation has finished
    bool goodTime = false;                 // the short wait after it is over
    static constexpr const char* leadTag = "topple";
    AnimationRequest aParams;
    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    DisguiseStatePtr ExecuteState(DisguiseController& owner) override;

private:
    std::shared_ptr<bool> finished_, waited_;  // set by the animation's finish and the short wait
};

// Holds the disguise still for `time` seconds, then hands over to `nextState`.
class Disguise_State_WaitAndExecute : public DisguiseState {
public:
    Disguise_State_WaitAndExecute() = default;
    Disguise_State_WaitAndExecute(float waitTime, DisguiseStatePtr next) : time(waitTime), nextState(std::move(next)) {}
    float time = 0;
    float currentTime = 0;
    DisguiseStatePtr nextState;
    DisguiseStatePtr ExecuteState(DisguiseController& owner) override;
};

// The state a state without a record leads to: a topple's return state, a wait's next state,
// else none (a passage ends in walking).
const DisguiseState* DisguiseResumeState(const DisguiseState& state);

// The disguise states by their saved class names.
void RegisterDisguiseStates();

}  // namespace tavlin
