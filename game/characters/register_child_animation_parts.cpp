/*
 * Registers what the children's animation needs in two different registries: the components go to
 * the component registry, and the timeline clip goes to the timeline's own through a helper. One
 * call therefore covers both.
 */
#include "game/characters/register_child_animation_parts.h"

#include "engine/scene/component_registry.h"
#include "game/characters/animation_boy_setter.h"
#include "game/characters/animation_girl_setter.h"
#include "game/characters/arm_follower.h"
#include "game/characters/bone_follow.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_boy_animation.h"
#include "game/characters/character_girl_animation.h"
#include "game/characters/hide_attachement.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/characters/spine_animation_timeline.h"

namespace tavlin {

void RegisterChildAnimationParts() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CharacterBoyAnimation>("CharacterBoyAnimation");
    ComponentRegistry::Register<CharacterGirlAnimation>("CharacterGirlAnimation");
    ComponentRegistry::Register<AnimationBoySetter>("AnimationBoySetter");
    ComponentRegistry::Register<AnimationGirlSetter>("AnimationGirlSetter");
    ComponentRegistry::Register<HoldHandsPointer>("HoldHandsPointer");
    ComponentRegistry::Register<CustomHoldHandsPointer>("CustomHoldHandsPointer");
    ComponentRegistry::Register<WajchaHoldHandsPointer>("WajchaHoldHandsPointer");
    ComponentRegistry::Register<ArmFollower>("ArmFollower");
    ComponentRegistry::Register<HandFollower>("HandFollower");
    // The lower-case initial belongs to the class name and is repeated in the string; the two have
    // to stay alike.
    ComponentRegistry::Register<upperBody>("upperBody");
    ComponentRegistry::Register<BoneFollow>("BoneFollow");
    ComponentRegistry::Register<HideAttachement>("HideAttachement");
    // The clip is not a component, so it cannot go through the calls above. Its helper hands the
    // timeline registry a factory that builds one clip object per call.
    RegisterSpineAnimationTimeline();
}

}  // namespace tavlin
