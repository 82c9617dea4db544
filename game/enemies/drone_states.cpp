/*
 * Pairs each of thirteen drone states with the text name a checkpoint uses for it, so that a saved
 * name can be turned back into a state object.
 */
#include "game/enemies/drone_states.h"

#include "game/core/state_registry.h"

namespace tavlin {

void RegisterDroneStates() {
    using R = StateRegistry<DroneController>;
    // These strings have to match names already written into saves, so renaming a class must leave
    // its string alone.
    R::Register<DroneState_Arrest>("DroneState_Arrest");
    R::Register<DroneState_Arrival>("DroneState_Arrival");
    R::Register<DroneState_Exit>("DroneState_Exit");
    R::Register<DroneState_Follow>("DroneState_Follow");
    R::Register<DroneState_Idle>("DroneState_Idle");
    R::Register<DroneState_Patrol>("DroneState_Patrol");
    R::Register<DroneState_PlayAnim>("DroneState_PlayAnim");
    R::Register<DroneState_Wait>("DroneState_Wait");
    R::Register<DroneState_ChaseAttack>("DroneState_ChaseAttack");
    R::Register<DroneState_ChaseSuccess>("DroneState_ChaseSuccess");
    R::Register<DroneState_Destroyed>("DroneState_Destroyed");
    R::Register<DroneState_MoveToAttackPosition>("DroneState_MoveToAttackPosition");
    R::Register<DroneState_PrepareToAttack>("DroneState_PrepareToAttack");
}

}  // namespace tavlin
