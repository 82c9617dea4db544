#pragma once
// Markers placed on enemy objects by the stages; they carry nothing and do nothing.
#include "engine/object/game_object.h"

namespace tavlin {

class EnemySetter : public engine::Behaviour {};
class AnimationEnemySetter : public EnemySetter {};
class PolicemanAnimationSetter : public EnemySetter {};

}  // namespace tavlin
