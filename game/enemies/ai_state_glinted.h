#pragma once
// AI_State_Glinted: a child's mirror glint dazzles the enemy. It stands still and locked (only
// the glint's end or a forced switch ends it), its time-out held, and keeps the state it
// interrupted to go back to. No glint outlasts a checkpoint restore, so a restored one hands
// its kept state back (an idle when there is none) at its first step.
#include <string>

#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class AI_Behaviour;
class EnemyController;

class AI_State_Glinted : public State<EnemyController>, public ISaveState {
public:
    AI_State_Glinted() = default;
    explicit AI_State_Glinted(StatePtr<EnemyController> currentMachineState)
        : currentMachineState(std::move(currentMachineState)) {}

    StatePtr<EnemyController> currentMachineState;  // entered again when the glint ends
    engine::Ref<AI_Behaviour> beha;                 // the time-out order held at entry
    bool useTm = false;                             // the time-out was running at entry
    engine::Ref<EnemyController> owner;

    // The mirror's glint has landed: the blinded pose starts.
    void StartGlintAnimation();

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: currentMachineStateName, currentMachineStateSave.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    bool restored_ = false;
    AnimationRequest glint_;
};

}  // namespace tavlin
