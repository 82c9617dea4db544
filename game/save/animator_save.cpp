#include "game/save/animator_save.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "game/save/record_ids.h"

namespace tavlin {

AnimatorSave::AnimatorSave(const engine::Animator& a, const std::string& gosId, const std::string& id)
    : animatorId(gosId, id), enabled(a.enabled()) {
    engine::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    animationTime = info.normalizedTime;
    stateHash = info.shortNameHash;
}

void AnimatorSave::Restore() {
    // A looping state's time counts whole loops: play from the same point of the loop.
    if (animationTime > 1) animationTime = std::fmod(animationTime, 1.f);
    auto* animator = Resolve<engine::Animator>(animatorId);
    if (!animator) return;
    animator->Rebind();
    if (stateHash != 0) animator->Play(stateHash, 0, animationTime);
    animator->SetEnabled(enabled);
}

}  // namespace tavlin
