/*
 * Poses a character's skeleton directly from a named animation at a given time, instead of letting
 * the animation play. Start finds the skeleton and the animation table among the children;
 * SetAnimation resets the skeleton, chooses the animation and poses it once; OnEvaluate then poses
 * the same choice at other times. curAnim links the two, and while it is null OnEvaluate does
 * nothing.
 */
#include "game/actions/cutscene/cutscene_component.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "game/characters/animations_container.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"

namespace tavlin {

void CutsceneComponent::Start() {
    animContainer = GetComponentInChildren<AnimationsContainer>();
    skeleton = GetComponentInChildren<engine::SkeletonAnimation>();
}

std::vector<std::string> CutsceneComponent::GetAnimationNames() const {
    std::vector<std::string> names;
    const AnimationsContainer* container = animContainer.get();
    const std::vector<AnimRecord>* all = container ? container->GetAllAniamtions() : nullptr;
    if (!all) return names;
    // Empty table entries are skipped, so a position in this list can differ from the position in
    // the table.
    for (const AnimRecord& r : *all)
        if (r) names.push_back(r->animationName);
    return names;
}

void CutsceneComponent::SetAnimation(const std::string& name, float t, bool flipX, bool flipY) {
    engine::SkeletonAnimation* s = skeleton.get();
    if (!s) {
        engine::Log::Warning(name + " does not have skeleton!");
        return;
    }
    s->Initialize();
    engine::Skeleton* sk = s->skeleton();
    if (!sk) return;
    // Track 0 is emptied so that the animation it held no longer competes with the pose set here;
    // other tracks are left alone.
    if (engine::AnimationState* state = s->state()) state->ClearTrack(0);
    sk->SetToSetupPose();
    // The held item goes on after the setup pose, which resets the slots' attachments and would
    // take it off again.
    if (const itemManager* holder = GetComponent<itemManager>())
        if (engine::GameObject* held = holder->heldItem.get())
            if (const ItemBehavior* item = held->GetComponent<ItemBehavior>()) {
                engine::SpriteAttachment att;
                att.sprite = item->sprite ? item->sprite->name : std::string();
                att.shader = "Spine/Skeleton Ghost";
                att.premultipliedAlpha = true;
                sk->SetSpriteAttachment("item", std::move(att));
            }
    // The absolute value makes the flip independent of earlier calls: a scale of -1 stays -1 with
    // flipX set and becomes 1 without it.
    sk->ScaleX = flipX ? -std::fabs(sk->ScaleX) : std::fabs(sk->ScaleX);
    sk->ScaleY = flipY ? -std::fabs(sk->ScaleY) : std::fabs(sk->ScaleY);
    // An unknown name leaves curAnim null and the skeleton in its setup pose.
    curAnim = sk->data().FindAnimation(name);
    if (curAnim) ApplyCurrent(t);
}

void CutsceneComponent::ApplyCurrent(float t) {
    engine::SkeletonAnimation* s = skeleton.get();
    if (!curAnim || !s || !s->skeleton()) return;
    // Both times are t, so the animation is sampled at that moment rather than played up to it.
    curAnim->Apply(*s->skeleton(), t, t, true, nullptr, 1);
}

void CutsceneComponent::OnEvaluate(float t) {
    engine::SkeletonAnimation* s = skeleton.get();
    if (!curAnim || !s) return;
    ApplyCurrent(t);
    s->Update(t);
}

}  // namespace tavlin
