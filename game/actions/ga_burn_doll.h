#pragma once
// The burn-and-dissolve of a figure: it darkens to black ("_BurnAlpha" 0 to 1 over the
// go-to-black time) while, over its last `overlapTime` seconds, the dissolve curve starts
// ("_BurnDegree"); the held item vanishes as the dissolve starts. Game time throughout. The
// burning child, the drones and the doll-burning action run it.
#include <functional>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class ParticleSystem;
}

namespace tavlin {

class Animations;

class GA_Burn_Doll {
public:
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
