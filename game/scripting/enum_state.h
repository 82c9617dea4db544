#pragma once
// EnumState: the numbering of the children's state classes in authored actions (the actions
// that set or restore a child's state use the same numbers).
#include <string>

namespace tavlin {

enum class EnumState : int {
    State_2PushPull = 0,
    State_Aim = 1,
    State_AimMirror = 2,
    State_Balance = 3,
    State_ChangeWait = 4,
    State_ChestHide = 5,
    State_ClimbToTarget = 6,
    State_Dance = 7,
    State_Dash = 8,
    State_FreeMove = 9,
    State_GetToBOx = 10,
    State_Go_To_Ladder = 11,
    State_GoToPoint = 12,
    State_JumpingColumn = 13,
    State_LightBoy = 14,
    State_LightGirl = 15,
    State_Ladder = 16,
    State_Ladder_Follow = 17,
    State_Ladder_Follow_To_MoveAfter = 18,
    State_LadderJump = 19,
    State_LadderJumping = 20,
    State_MoveAfter = 21,
    State_OpenCloseBox = 22,
    State_PairHidden = 23,
    State_PlaceEnter = 24,
    State_PlaceHide = 25,
    State_PushPull = 26,
    State_PushPullLadder = 27,
    State_StayInPlace = 28,
    State_Teleport = 29,
    State_Wait = 30,
    State_Wait_For_Partner = 31,
    State_Wait_For_Partner_Ladder = 32,
    State_WaitAndExecute = 33,
    State_WaitForDown = 34,
};

// The value's own name ("State_GetToBOx"); the number itself for a value outside the table.
std::string EnumStateName(EnumState state);
// The registered name of the state class the value stands for ("State_GetToBox"); empty for
// a value outside the table.
const std::string& EnumStateClass(EnumState state);

}  // namespace tavlin
