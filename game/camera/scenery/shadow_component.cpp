/*
 * Switches a sprite by listening to the state machine of the character above it. Start launches a
 * routine that waits for the readiness gate, then joins one machine: a child's if there is one,
 * otherwise an enemy's. From then on the sprite changes only inside the state-change callback, so
 * it keeps its initial visibility until the first change after joining. OnDestroy gives the
 * subscription back.
 */
#include "game/camera/scenery/shadow_component.h"

#include <typeinfo>

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/ladder_pair_states.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_wait_for_partner_ladder.h"
#include "game/characters/character_controler.h"
#include "game/enemies/enemy_controller.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// Built once, on the first call, and shared by all instances.
const std::vector<std::type_index>& ShadowComponent::shadowStates() {
    static const std::vector<std::type_index> states{
        typeid(State_Ladder),       typeid(State_Wait_For_Partner_Ladder), typeid(State_ClimbToTarget),
        typeid(State_LadderJumping), typeid(State_Ladder_Follow),          typeid(State_GetOffLadder),
        typeid(State_ChestHide),    typeid(State_PlaceHide),               typeid(State_Pair_Hidden),
        typeid(State_PlaceEnter),   typeid(State_ChangeWait)};
    return states;
}

void ShadowComponent::Show(bool visible) {
    if (shadow) shadow->SetEnabled(visible);
}

engine::Routine ShadowComponent::JoinWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // The callbacks hold this reference rather than a bare this, so one that fires after the
    // component is destroyed finds it empty and does nothing.
    engine::Ref<ShadowComponent> self = this;
    if (CharacterControler* child = GetComponentInParent<CharacterControler>(); child && child->stateMachine) {
        child_ = child;
        machine_ = child->stateMachine.get();
        token_ = child->stateMachine->OnStateChange.Subscribe([self](const ChildStatePtr& state) {
            if (!self || !state) return;
            const auto& hiding = shadowStates();
            const auto& current = *state;
            // typeid on a reference to a polymorphic object gives its run-time class, which is
            // what gets compared with the list; State_Ladder is found there, so Show receives
            // false.
            const std::type_index type = typeid(current);
            self->Show(std::find(hiding.begin(), hiding.end(), type) == hiding.end());
        });
        // Leaving here keeps the two cases exclusive, so token_ belongs to a single machine.
        co_return;
    }
    if (EnemyController* enemy = GetComponentInParent<EnemyController>(); enemy && enemy->stateMachine) {
        enemy_ = enemy;
        machine_ = enemy->stateMachine.get();
        // The new state is not looked at: whichever state the enemy enters, the sprite is shown.
        token_ = enemy->stateMachine->OnStateChange.Subscribe([self](const StatePtr<EnemyController>&) {
            if (self) self->Show(true);
        });
    }
}

void ShadowComponent::OnDestroy() {
    // A token of 0 means no machine was joined, for instance when the object is destroyed while
    // still waiting at the gate.
    if (!token_) return;
    // Leave the machine only while it still exists: the owner may have gone first.
    if (CharacterControler* child = child_.get(); child && child->stateMachine.get() == machine_)
        child->stateMachine->OnStateChange.Unsubscribe(token_);
    if (EnemyController* enemy = enemy_.get(); enemy && enemy->stateMachine.get() == machine_)
        enemy->stateMachine->OnStateChange.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace tavlin
