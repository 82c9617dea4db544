#pragma once
// The screen transition of a follow camera, as the fade actions reach it: the first one on the
// camera's object or under it. A camera without one, or no camera, is logged with the action
// that wanted it and skipped.
#include <string_view>

namespace tavlin {

class GameplayAction;
class Pelvorn;
class PelvornTransitionsFX;

PelvornTransitionsFX* ScreenTransitionFor(Pelvorn* camera, const GameplayAction& asking, std::string_view actionClass);

}  // namespace tavlin
