#pragma once
// Registers the engine's animation components for scene files: "SkeletonAnimation",
// "Animator", "PlayableDirector".
namespace engine {
void RegisterAnimationComponents();
}  // namespace engine
