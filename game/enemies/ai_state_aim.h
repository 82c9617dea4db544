#pragma once
// AI_State_Aim: the enemy aims its rifle and takes one of three aiming poses by the rifle's
// angle: ahead within 30 degrees of level, down below it, up above it; at exactly +-30 the pose
// stays as it was. An enemy without a rifle aim keeps the pose ahead.
#include <array>
#include <string>

#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class EnemyController;
class KarabinAim;

class AI_State_Aim : public State<EnemyController>, public ISaveState {
public:
    engine::Ref<KarabinAim> karabin;
    int i = 0;  // the pose shown: 0 ahead, 1 down, 2 up

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}

private:
    std::array<AnimationRequest, 3> poses_;
};

}  // namespace tavlin
