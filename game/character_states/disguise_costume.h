#pragma once
// What the disguise states do to the costume itself: its skeleton's alpha and fades, its motor,
// finding and playing its animations by tag.
#include <string_view>

#include "engine/routine/routine.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"

namespace engine {
class SkeletonAnimation;
}

namespace tavlin {

class DisguiseController;

engine::SkeletonAnimation* DisguiseCostume(DisguiseController& d);
void DisguiseSetAlpha(DisguiseController& d, float a);
// Fades the costume's skeleton and every sprite under the disguise at once, over `seconds`.
engine::RoutineHandle DisguiseFadeCostume(DisguiseController& d, float seconds, float from, float to);
void DisguiseMotorStop(DisguiseController& d);
AnimRecord DisguiseFind(DisguiseController& d, std::string_view tag);
// Plays the request on the costume when it names an animation.
void DisguisePlay(DisguiseController& d, const AnimationRequest& request);
// A request with transition.
AnimationRequest DisguiseRequest(bool loop, bool force);

}  // namespace tavlin
