#pragma once
// The persistent states: installed beside whatever an enemy is doing, they answer its senses
// events by switching it to a reaction (chase, search, arrest, waking, blinded, dance). The
// soldier's table serves the policeman, the soldier and the deep kinds.
#include <string>

#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/interaction_event_arguments.h"
#include "game/enemies/senses_subscription.h"

namespace tavlin {

class EnemyController;
class EnemySenses;

class AI_PermaState : public State<EnemyController>, public ISaveState {
public:
    AI_PermaState() = default;
    explicit AI_PermaState(AI_PermanentBehaviour* permaBehaviour) : permaBehaviour(permaBehaviour) {}

    engine::Ref<AI_PermanentBehaviour> permaBehaviour;

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController&) override { return nullptr; }
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;
    // The permanent behaviour's reference as a JSON value.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
    virtual void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args);

    bool listening() const { return subscription_.subscribed(); }

protected:
    // The enemy this state was last entered for.
    EnemyController* owner() const { return owner_.get(); }
    // The blinded state's rows, shared by the soldier and the civilian.
    void GlintRows(const InteractionEventArguments& args);

private:
    engine::Ref<EnemyController> owner_;
    SensesSubscription subscription_;
};

class AI_PermaState_Civillian : public AI_PermaState {
public:
    using AI_PermaState::AI_PermaState;
    void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args) override;
};

class AI_PermaState_Soldier : public AI_PermaState {
public:
    using AI_PermaState::AI_PermaState;
    engine::Ref<EnemySenses> senses;
    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args) override;
};

class AI_PermaState_Dancer : public AI_PermaState {
public:
    using AI_PermaState::AI_PermaState;
    bool alreadyDanced = false;  // set when a dance ends; never saved
    void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args) override;
};

class AI_PermaState_Drone : public AI_PermaState {
public:
    using AI_PermaState::AI_PermaState;
    void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args) override;
};

}  // namespace tavlin
