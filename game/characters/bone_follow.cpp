/*
 * Pins one bone of a child to a named bone of the other child. Start launches a routine that waits
 * for the init gate and looks the bone up once; each skeleton update then copies its position plus
 * the offset.
 */
#include "game/characters/bone_follow.h"

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void BoneFollow::Start() { StartRoutine(FindOtherBone()); }

engine::Routine BoneFollow::FindOtherBone() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // With no owner or no second child the search ends for good, and the bone stays with the
    // animation.
    CharacterControler* other = owner ? owner->getOtherCharacter() : nullptr;
    if (!other) co_return;
    std::vector<engine::SkeletonUtilityBone*> bones;
    other->gameObject()->GetComponentsInChildren(bones, true);
    for (engine::SkeletonUtilityBone* bone : bones)
        if (bone->name() == otherBoneName) otherBone = bone;  // the last of that name
}

void BoneFollow::ConstraintUpdate(engine::Skeleton&) {
    engine::SkeletonUtilityBone* mine = myBone.get();
    if (!mine) return;
    engine::SkeletonUtilityBone* followed = otherBone.get();
    // Without a bone to follow the animation keeps this one.
    if (!active || !followed) {
        mine->SetEnabled(false);
        return;
    }
    mine->SetEnabled(true);
    mine->transform()->SetPosition(followed->transform()->position() + offset);
}

}  // namespace tavlin
