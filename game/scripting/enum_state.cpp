/*
 * Translates state numbers into two strings: the value's own name for logs and the registered
 * class name. Both lookups check the range first and then index one table by the number itself, so
 * the table must keep the order of the enum. A new value needs an entry at its own position and a
 * larger bound in both the array size and InTable.
 */
#include "game/scripting/enum_state.h"

#include <array>

namespace tavlin {

namespace {

// The two strings usually agree; number 10 gives the name State_GetToBOx but the class
// State_GetToBox.
struct Entry {
    const char* name;       // the value's name
    std::string className;  // the class it stands for, as registered
};

// Two values are spelled unlike their classes.
const std::array<Entry, 35>& Table() {
    // Built on the first call and kept for the rest of the program, so references into it stay
    // valid.
    static const std::array<Entry, 35> table{{
        {"State_2PushPull", "State_2PushPull"},
        {"State_Aim", "State_Aim"},
        {"State_AimMirror", "State_AimMirror"},
        {"State_Balance", "State_Balance"},
        {"State_ChangeWait", "State_ChangeWait"},
        {"State_ChestHide", "State_ChestHide"},
        {"State_ClimbToTarget", "State_ClimbToTarget"},
        {"State_Dance", "State_Dance"},
        {"State_Dash", "State_Dash"},
        {"State_FreeMove", "State_FreeMove"},
        {"State_GetToBOx", "State_GetToBox"},
        {"State_Go_To_Ladder", "State_Go_To_Ladder"},
        {"State_GoToPoint", "State_GoToPoint"},
        {"State_JumpingColumn", "State_JumpingColumn"},
        {"State_LightBoy", "State_LightBoy"},
        {"State_LightGirl", "State_LightGirl"},
        {"State_Ladder", "State_Ladder"},
        {"State_Ladder_Follow", "State_Ladder_Follow"},
        {"State_Ladder_Follow_To_MoveAfter", "State_Ladder_Follow_To_MoveAfter"},
        {"State_LadderJump", "State_LadderJump"},
        {"State_LadderJumping", "State_LadderJumping"},
        {"State_MoveAfter", "State_MoveAfter"},
        {"State_OpenCloseBox", "State_OpenCloseBox"},
        {"State_PairHidden", "State_Pair_Hidden"},
        {"State_PlaceEnter", "State_PlaceEnter"},
        {"State_PlaceHide", "State_PlaceHide"},
        {"State_PushPull", "State_PushPull"},
        {"State_PushPullLadder", "State_PushPullLadder"},
        {"State_StayInPlace", "State_StayInPlace"},
        {"State_Teleport", "State_Teleport"},
        {"State_Wait", "State_Wait"},
        {"State_Wait_For_Partner", "State_Wait_For_Partner"},
        {"State_Wait_For_Partner_Ladder", "State_Wait_For_Partner_Ladder"},
        {"State_WaitAndExecute", "State_WaitAndExecute"},
        {"State_WaitForDown", "State_WaitForDown"},
    }};
    return table;
}

// Authored numbers may fall outside the enum, so both ends are checked: 0 and 34 pass, -1 and 35
// do not.
bool InTable(EnumState state) { return static_cast<int>(state) >= 0 && static_cast<int>(state) < 35; }

}  // namespace

std::string EnumStateName(EnumState state) {
    // An unknown value still gives readable text: 35 becomes "35".
    return InTable(state) ? Table()[static_cast<int>(state)].name : std::to_string(static_cast<int>(state));
}

const std::string& EnumStateClass(EnumState state) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return InTable(state) ? Table()[static_cast<int>(state)].className : none;
}

}  // namespace tavlin
