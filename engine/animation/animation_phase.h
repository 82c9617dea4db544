#pragma once
// The engine's animation phase (9): prop animators, then skeletons not in manual update and
// not handed to a stepper, then UI skeletons, then timeline directors, each in creation
// order, on scaled time. Also the caches of the data files they load. Internal to
// engine/animation.
#include <memory>
#include <string>

namespace engine {
class Animator;
class SkeletonAnimation;
class SkeletonGraphic;
class PlayableDirector;
class SkeletonData;
class AnimatorController;
class TimelineAsset;
class Skeleton;
class AnimationState;
}  // namespace engine

namespace engine::animation_detail {

void Track(Animator* animator);
void Track(SkeletonAnimation* skeleton);
void Track(SkeletonGraphic* graphic);
void Track(PlayableDirector* director);

// Loaded once per path (relative to the data folder, ".json" added when missing); null and an
// error for a missing or damaged file, tried again on the next request.
std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path);
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path);
std::shared_ptr<const TimelineAsset> LoadTimeline(const std::string& path);

// A fresh skeleton and animation state of the data file `asset` in skin `skin` (empty: the
// default); false, with an error naming `owner` ("SkeletonAnimation on Girl"), when there is none.
bool CreateSkeleton(const std::string& asset, const std::string& skin, const std::string& owner,
                    std::shared_ptr<Skeleton>& skeleton, std::shared_ptr<AnimationState>& state);

}  // namespace engine::animation_detail
