#pragma once
// The burn-and-dissolve of a figure: it darkens to black ("_BurnAlpha" 0 to 1 over the
// go-to-black time) while, over its last `overlapTime` seconds, the dissolve curve starts
// ("_BurnDegree"); the held item vanishes as the dissolve starts. Game time throughout. The
// burning child, the drones and the doll-burning action run it. The action burns its own
// figure with the sounds.
#include <functional>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class ParticleSystem;
}

namespace tavlin {

class Animations;

class GA_Burn_Doll : public GameplayAction {
public:
    float goToBlackTime = 0;
    float overlapTime = 0;
    engine::AnimationCurve dissolveCurve;  // "_BurnDegree" over time; its last key ends it
    engine::Ref<Animations> target;
    bool stopAnimation = false;            // stop the figure's animations when created
    std::vector<engine::Ref<engine::ParticleSystem>> systems;  // under the target's parent

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("goToBlackTime", goToBlackTime);
        v("overlapTime", overlapTime);
        v("dissolveCurve", dissolveCurve);
        v("target", target);
        v("stopAnimation", stopAnimation);
    }
    void Awake() override;
    void PerformedAction() override;

    // Fires the middle callback once, in the first update at or after `middleTime` seconds.
    struct RunCoroutineMiddle {
        std::function<void()> callback;
        float startTime = 0;
        float middleTime = 0;
        bool fired = false;
        void Check(float now);
    };

    static engine::Routine BurnCoroutine(engine::Ref<Animations> target, engine::AnimationCurve dissolveCurve,
                                         std::vector<engine::Ref<engine::ParticleSystem>> systems, float goToBlackTime,
                                         float overlapTime, bool sound, std::function<void()> onEnd, float middleTime,
                                         std::function<void()> onMiddle);
};

}  // namespace tavlin
