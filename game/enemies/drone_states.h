#pragma once
// The drone states a checkpoint can name. Their behaviour belongs to the drone logic. The
// first eight keep the text of their record until then; the five attack and end states have
// nothing to keep and save an empty text, so a drone saved in one comes back in it.
#include "game/core/kept_text_state.h"
#include "game/enemies/drone_controller.h"

namespace tavlin {

using DroneState = KeptTextState<DroneController>;
using DroneStateWithoutData = EmptyTextState<DroneController>;

class DroneState_Arrest : public DroneState {};
class DroneState_Arrival : public DroneState {};
class DroneState_Exit : public DroneState {};
class DroneState_Follow : public DroneState {};
class DroneState_Idle : public DroneState {};
class DroneState_Patrol : public DroneState {};
class DroneState_PlayAnim : public DroneState {};
class DroneState_Wait : public DroneState {};

class DroneState_ChaseAttack : public DroneStateWithoutData {};
class DroneState_ChaseSuccess : public DroneStateWithoutData {};
class DroneState_Destroyed : public DroneStateWithoutData {};
class DroneState_MoveToAttackPosition : public DroneStateWithoutData {};
class DroneState_PrepareToAttack : public DroneStateWithoutData {};

void RegisterDroneStates();

}  // namespace tavlin
