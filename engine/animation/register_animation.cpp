/*
 * Enters the animation components into the component registry, each under a string equal to its
 * class name. Scene files find a component by that string, so renaming a class must leave its
 * string unchanged or existing scenes stop matching.
 */
#include "engine/animation/register_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/bone_follower.h"
#include "engine/animation/bone_rotation_clamp.h"
#include "engine/animation/playable_director.h"
#include "engine/animation/rotator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/skeleton_root_motion.h"
#include "engine/animation/skeleton_utility_bone.h"
#include "engine/scene/component_registry.h"

namespace engine {

// Call this before loading a scene that uses these types. A new animation component needs its
// header included above and its own line here.
void RegisterAnimationComponents() {
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<PlayableDirector>("PlayableDirector");
    ComponentRegistry::Register<SkeletonUtilityBone>("SkeletonUtilityBone");
    ComponentRegistry::Register<BoneFollower>("BoneFollower");
    ComponentRegistry::Register<BoneRotationClamp>("BoneRotationClamp");
    ComponentRegistry::Register<SkeletonRootMotion>("SkeletonRootMotion");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
    ComponentRegistry::Register<Rotator>("Rotator");
}

}  // namespace engine
