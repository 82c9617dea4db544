#pragma once
// The directions the swipe stick reports.
namespace tavlin {

enum class InputDirection { Up = 0, Down = 1, Left = 2, Right = 3, Center = 4 };

}  // namespace tavlin
