#include "engine/animation/register_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/component_registry.h"

namespace engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<PlayableDirector>("PlayableDirector");
}

}  // namespace engine
