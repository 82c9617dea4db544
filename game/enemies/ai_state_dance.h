#pragma once
// AI_State_Dance: the dancer enemy's dance-off. It turns to the child; a child who is not red
// ends it at once, a red one goes into the dance minigame, and the enemy waits until the
// minigame reports the whole dance a success (Finish), then returns to what it was doing.
#include <memory>
#include <string>

#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class AI_PermaState_Dancer;
class CharacterControler;
class EnemyController;

class AI_State_Dance : public State<EnemyController>,
                       public ISaveState,
                       public std::enable_shared_from_this<AI_State_Dance> {
public:
    AI_State_Dance() = default;
    AI_State_Dance(std::shared_ptr<AI_PermaState_Dancer> aI_PermaState_Dancer, CharacterControler* characterControler,
                   StatePtr<EnemyController> currentMachineState);

    engine::Ref<CharacterControler> target;
    StatePtr<EnemyController> lastState;  // returned to after the dance
    bool finished = false;
    std::shared_ptr<AI_PermaState_Dancer> aI_PermaState_Dancer;  // or none: the machine's own is used
    engine::Ref<EnemyController> owner;

    // The whole dance succeeded: the enemy never starts a dance-off again.
    void Finish();

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;

    // Keys: target, lastStateName, lastStateSave.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
