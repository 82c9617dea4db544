#pragma once
// AI_State_Arrest: the guard turns to the caught child, raises its rifle or warns, claims the
// one arrest and hands the child its game over. A second guard arriving while an arrest is on
// only turns and animates. The record is empty: a restored arrest has no child, touches no flag
// and hands on to an idle at its first step.
#include <string>
#include <utility>

#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class CharacterControler;
class EnemyController;
class KarabinAim;

class AI_State_Arrest : public State<EnemyController>, public ISaveState {
public:
    static constexpr float kFailSafe = 500;          // seconds before a pooled guard gives up
    static constexpr float kTimeBeforeGameOver = 2;  // seconds between the catch and the ending

    AI_State_Arrest() = default;
    explicit AI_State_Arrest(CharacterControler* chased);

    engine::Ref<KarabinAim> karabin;
    engine::Ref<CharacterControler> chased;
    float timeElapsed = 0;
    engine::Ref<EnemyController> owner;

    // Kept from the arrest it replaces in the enemy's state cache: its animation requests.
    void KeepStorage(AI_State_Arrest& old) {
        aim_ = std::move(old.aim_);
        aimDone_ = std::move(old.aimDone_);
        warn_ = std::move(old.warn_);
    }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}

private:
    void PlayWarning(EnemyController& owner);

    bool childless_ = false;  // made without a child (a restore): idle at the first step
    AnimationRequest aim_;            // {"SeeToAim"}, before the warning with a long gun
    AnimationCallbackPtr aimDone_;    // the warning, while this arrest is current
    AnimationRequest warn_;
};

}  // namespace tavlin
