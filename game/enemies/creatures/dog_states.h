#pragma once
// The dog's four states. Idle, walk and chase are entered from the level script (or a restore);
// a sighting turns any of them into the arrest, which ends the attempt for the chased child when
// its animation first loops or as soon as a child comes very close.
#include <string>

#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class CharacterControler;
class DogController;

using DogState = State<DogController>;
using DogStatePtr = StatePtr<DogController>;

class Dog_State_Idle : public DogState, public ISaveState {
public:
    DogStatePtr EnterState(DogController& owner) override;
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}
};

class Dog_State_Walk : public DogState, public ISaveState {
public:
    Dog_State_Walk() = default;
    explicit Dog_State_Walk(float direction) : direction(direction) {}
    float direction = 1;  // +1 walks right, -1 left

    DogStatePtr EnterState(DogController& owner) override;
    DogStatePtr ExecuteState(DogController& owner) override;
    // Keys: direction.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class Dog_State_Chase : public DogState, public ISaveState {
public:
    Dog_State_Chase() = default;
    explicit Dog_State_Chase(CharacterControler* chased) : chased(chased) {}
    engine::Ref<CharacterControler> chased;

    DogStatePtr EnterState(DogController& owner) override;
    DogStatePtr ExecuteState(DogController& owner) override;
    DogStatePtr ExitState(DogController& owner) override;
    // Keys: chasedID.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class Dog_State_Arrest : public DogState, public ISaveState {
public:
    static constexpr float kTimeBeforeGameOver = 2;  // seconds

    Dog_State_Arrest() = default;
    explicit Dog_State_Arrest(CharacterControler* chased) : chased(chased) {}
    engine::Ref<CharacterControler> chased;

    // Hands the chased child its game over, unless either child already has one.
    void ArrestChased() { ArrestChild(chased.get()); }
    static void ArrestChild(CharacterControler* child);

    DogStatePtr EnterState(DogController& owner) override;
    DogStatePtr ExecuteState(DogController& owner) override;
    // The record is empty: a restored arrest has no child and hands on to an idle.
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}

private:
    bool childless_ = false;
};

// Puts the four dog states in the dogs' own registry.
void RegisterDogStates();

}  // namespace tavlin
