#pragma once
// CutsceneComponent: what a keyed cutscene drives on a character: its skeleton, posed from an
// animation at the cutscene's time, and its chat bubbles.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Animation;
class SkeletonAnimation;
}  // namespace engine

namespace tavlin {

class AnimationsContainer;

class CutsceneComponent : public engine::Behaviour {
public:
    engine::Ref<AnimationsContainer> animContainer;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    const engine::Animation* curAnim = nullptr;  // the animation last set
    engine::Ref<engine::Behaviour> chatBubble;   // the character's chat bubbles

    template <class V> void Fields(V& v) { v("chatBubble", chatBubble); }

    void Start() override;

    // The animation names of the container's table entries present, in order.
    std::vector<std::string> GetAnimationNames() const;
    void SetAnimation(const std::string& name, float t, bool flipX, bool flipY);
    // Poses the animation last set at t.
    void OnEvaluate(float t);

private:
    void ApplyCurrent(float t);
};

}  // namespace tavlin
