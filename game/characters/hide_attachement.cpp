/*
 * Empties the slot named by attachementName once, at start, on the skeleton component that Awake
 * fetched.
 */
#include "game/characters/hide_attachement.h"

#include "engine/animation/skeleton.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace tavlin {

void HideAttachement::Awake() { skeletonAnimation = GetComponent<engine::SkeletonAnimation>(); }

void HideAttachement::Start() {
    engine::SkeletonAnimation* animation = skeletonAnimation.get();
    engine::Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    // Without a component or a skeleton nothing is emptied and nothing is logged; only a slot name
    // that isn't found gives the warning.
    if (!skeleton) return;
    if (engine::Slot* slot = skeleton->FindSlot(attachementName)) {
        slot->SetAttachmentIndex(-1);
    } else {
        engine::Log::Warning("HideAttachement on " + name() + ": the skeleton has no slot \"" + attachementName + "\"");
    }
}

}  // namespace tavlin
