#pragma once
// How the drone states find and play their animations. A state keeps its request and hands the
// same one again every frame: the animation layer ignores a request for what already leads
// with the same looping, so nothing restarts and nothing is made per frame.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"

namespace tavlin {

class DroneController;

AnimRecord FindDroneAnimation(const DroneController& drone, std::initializer_list<TagRef> tags);
AnimRecord FindDroneAnimationByName(const DroneController& drone, std::string_view name);
std::vector<AnimRecord> FindDroneLaughs(const DroneController& drone);
// Makes `kept` a request for `record` (once) and plays it; nothing without a layer or record.
void PlayDroneAnimation(DroneController& drone, AnimationRequest& kept, const AnimRecord& record, bool loop);
// The same, for the animation found by the tags.
void PlayDroneLoop(DroneController& drone, AnimationRequest& kept, std::initializer_list<TagRef> tags);

}  // namespace tavlin
