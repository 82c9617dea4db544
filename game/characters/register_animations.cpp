/*
 * Enters the animation components in the engine's component registry, pairing each class with a
 * text name. The calls do not depend on one another's results, and the function keeps no state of
 * its own.
 */
#include "game/characters/register_animations.h"

#include "engine/scene/component_registry.h"
#include "game/audio/sound_zone.h"
#include "game/characters/animation_randomizers.h"
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/animations_kinds.h"

namespace tavlin {

void RegisterAnimationLayerComponents() {
    using engine::ComponentRegistry;
    // The template argument and the string are separate: renaming a class makes the compiler
    // object to the type but not to the text, so the string has to be checked by hand. Both
    // spellings must be kept as they stand, `OficerAnimations` included.
    ComponentRegistry::Register<Animations>("Animations");
    ComponentRegistry::Register<AnimationsContainer>("AnimationsContainer");
    ComponentRegistry::Register<BoyOrphanAnimations>("BoyOrphanAnimations");
    ComponentRegistry::Register<CartAnimations>("CartAnimations");
    ComponentRegistry::Register<CivilManAnimations>("CivilManAnimations");
    ComponentRegistry::Register<CogAnimation>("CogAnimation");
    ComponentRegistry::Register<DoorAnimations>("DoorAnimations");
    ComponentRegistry::Register<EnemyAnimation>("EnemyAnimation");
    ComponentRegistry::Register<EngineAnimation>("EngineAnimation");
    ComponentRegistry::Register<GirlOrphanAnimations>("GirlOrphanAnimations");
    ComponentRegistry::Register<HideSpotAnimations>("HideSpotAnimations");
    ComponentRegistry::Register<LampAnimation>("LampAnimation");
    ComponentRegistry::Register<OficerAnimations>("OficerAnimations");
    ComponentRegistry::Register<PolicemanAnimations>("PolicemanAnimations");
    ComponentRegistry::Register<WomanCivilAnimations>("WomanCivilAnimations");
    ComponentRegistry::Register<Animation_Starting_Randomizer>("Animation_Starting_Randomizer");
    ComponentRegistry::Register<Animation_Spine_Starting_Randomizer>("Animation_Spine_Starting_Randomizer");
    // Declared with the audio code but registered here, so this function has to run for the zones
    // to be registered as well.
    ComponentRegistry::Register<SoundZone>("SoundZone");
}

}  // namespace tavlin
