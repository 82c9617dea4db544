/*
 * Gives each dog state its effect on the dog's motor and animations through the enter, execute and
 * exit hooks. A hook returns null to stay in the state, or the state to move on to. Walk and chase
 * steer the motor on every execute, while the arrest does its set-up once on entering and then
 * waits for its animation loop or the close check. Both of those end in ArrestChild, which hands
 * over to the child's own state machine. PlayerArrest::arrest is shared beyond the single dog.
 */
#include "game/enemies/creatures/dog_states.h"

#include <array>
#include <memory>

#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/state_registry.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/creatures/dog_senses.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/core/player_arrest.h"

namespace tavlin {

namespace {

struct DogWalkSaveParams {
    float direction = 1;
    template <class V> void SaveFields(V& v) { v("direction", direction); }
};

struct DogChaseSaveParams {
    StringTouple chasedID;
    template <class V> void SaveFields(V& v) { v("chasedID", chasedID); }
};

// A missing child or a child without a state machine counts as not being in a game over.
bool DogInGameOver(const CharacterControler* child) {
    return child && child->stateMachine &&
           dynamic_cast<const State_ResponsibleForGameEnd*>(child->stateMachine->currentMachineState().get());
}

}  // namespace

void RegisterDogStates() {
    using R = StateRegistry<DogController>;
    R::Register<Dog_State_Idle>("Dog_State_Idle");
    R::Register<Dog_State_Walk>("Dog_State_Walk");
    R::Register<Dog_State_Chase>("Dog_State_Chase");
    R::Register<Dog_State_Arrest>("Dog_State_Arrest");
}

// ---- idle, walk ----

DogStatePtr Dog_State_Idle::EnterState(DogController& dog) {
    dog.PlayTagged("idle");
    return nullptr;
}

DogStatePtr Dog_State_Walk::EnterState(DogController& dog) {
    dog.PlayTagged("walk");
    return nullptr;
}

DogStatePtr Dog_State_Walk::ExecuteState(DogController& dog) {
    if (CharacterMotor* motor = dog.motor.get()) motor->Command_Move(direction);
    return nullptr;
}

std::string Dog_State_Walk::ProcessSave() { return RecordText(DogWalkSaveParams{direction}); }

void Dog_State_Walk::RestoreFromSave(const std::string& savedData) {
    // Text that is empty or cannot be read leaves the direction alone, so a dog set to walk left
    // at -1 still does.
    DogWalkSaveParams r{direction};
    if (!savedData.empty() && ReadRecordText(savedData, r, "save of Dog_State_Walk")) direction = r.direction;
}

// ---- chase ----

DogStatePtr Dog_State_Chase::EnterState(DogController& dog) {
    if (CharacterMotor* motor = dog.motor.get()) {
        motor->running = true;
        // ExitState must undo both settings, or the dog would go on running in its next state. It
        // sets the multiplier to 1 and does not bring back an earlier value.
        motor->speedMultiplier = motor->runningModifier;
    }
    dog.PlayTagged("run");
    return nullptr;
}

DogStatePtr Dog_State_Chase::ExecuteState(DogController& dog) {
    CharacterMotor* motor = dog.motor.get();
    const CharacterControler* child = chased.get();
    // The signed distance is passed on unscaled: a child at x 3 and a dog at x 10 give -7,
    // negative for left as in the walk.
    if (motor && child) motor->Command_Move(child->transform()->position().x - dog.transform()->position().x);
    return nullptr;
}

DogStatePtr Dog_State_Chase::ExitState(DogController& dog) {
    if (CharacterMotor* motor = dog.motor.get()) {
        motor->running = false;
        motor->speedMultiplier = 1;
    }
    return nullptr;
}

std::string Dog_State_Chase::ProcessSave() { return RecordText(DogChaseSaveParams{IdOf(chased.get())}); }

void Dog_State_Chase::RestoreFromSave(const std::string& savedData) {
    DogChaseSaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of Dog_State_Chase")) return;
    // A null ID clears the chased child, and ExecuteState then gives the motor no command. An
    // unreadable record returned above and left the child unchanged.
    chased = r.chasedID.IsNull() ? nullptr : Resolve<CharacterControler>(r.chasedID);
}

// ---- arrest ----

DogStatePtr Dog_State_Arrest::EnterState(DogController& dog) {
    CharacterControler* child = chased.get();
    if (!child) {
        // The flag makes ExecuteState hand on to an idle; until then the motor, the children and
        // the shared arrest flag stay untouched.
        childless_ = true;
        return nullptr;
    }
    // This test comes before any change, so an immune child sends the dog back to its last state
    // with nothing to undo.
    if (child->arrestImmune) return machine ? machine->lastMachineState() : nullptr;
    if (CharacterMotor* motor = dog.motor.get()) motor->Zero_Speed();
    if (CharacterControler* other = child->getOtherCharacter()) other->canChangeTo = false;
    child->canChangeTo = false;

    Animations* layer = dog.animations.get();
    const AnimationsContainer* container = layer ? layer->container.get() : nullptr;
    static const std::array<TagRef, 1> kArrest{"arrest"};
    if (AnimRecord record = container ? container->FindByTags(kArrest) : nullptr) {
        auto request = std::make_shared<AnimationParams>(std::move(record));
        request->loop = true;
        // The flag is read here and set only at the end of this method. Setting it earlier would
        // keep the callback from being attached, even for the first arrest. While it is already
        // set, a dog loops its animation without a callback.
        if (!PlayerArrest::arrest) {
            // The first loop ends the attempt; the state may be gone by then, the child not.
            engine::Ref<CharacterControler> caught = child;
            request->onLoop.push_back(std::make_shared<AnimationCallback>([caught] {
                Dog_State_Arrest::ArrestChild(caught.get());
            }));
        }
        layer->SetAnimation(request);
    }

    CharacterMotor* motor = dog.motor.get();
    const bool right = motor ? motor->isGoingRight() : true;
    const float x = dog.transform()->position().x;
    const float childX = child->transform()->position().x;
    // Turns the dog towards the child: a dog at x 10 facing right flips for a child at x 4. At
    // equal x it keeps its facing.
    if (motor && ((x > childX && right) || (x < childX && !right))) motor->Flip();
    PlayerArrest::arrest = true;
    return nullptr;
}

DogStatePtr Dog_State_Arrest::ExecuteState(DogController& dog) {
    if (childless_) return std::make_shared<Dog_State_Idle>();
    // Any watched child in the close rectangle triggers this, but the game over goes to the chased
    // one.
    if (const DogSenses* senses = dog.senses.get(); senses && senses->CheckCloseVision()) ArrestChased();
    return nullptr;
}

void Dog_State_Arrest::ArrestChild(CharacterControler* child) {
    if (!child) return;
    // The loop callback and the close check can both get here, the latter on frame after frame.
    // Once either child is in the game-end state, further calls do nothing.
    if (DogInGameOver(child) || DogInGameOver(child->getOtherCharacter())) return;
    GameOverParameters request;
    request.target = child;
    request.timeBeforeGameOver = kTimeBeforeGameOver;
    if (child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
}

}  // namespace tavlin
