/*
 * Stores default animation names as public strings and offers each one to a visitor under a key
 * equal to its member name. The three classes are independent layers on top of Animations and
 * share no state, so a name changed in one leaves the others alone. BarrierControler does not go
 * through these strings: it looks its animations up by tag in an AnimationsContainer.
 */
#pragma once
// The animation layers of the barrier's parts: the camera lamp, the boom's cog and its engine.
// They only name their animations (scene data may rename them); nothing reads the names yet.
#include <string>

#include "game/characters/animations.h"

namespace tavlin {

// Its five keys also occur in EngineAnimation, where all but the sleep name have different
// defaults, so a key alone does not tell which layer a value belongs to.
class LampAnimation : public Animations {
public:
    std::string barrierSleepAnimationName = "animation_Idle_Sleep";
    std::string barrierErrorAnimationName = "animation_LAMPA_Idle_Look_Error_Point";
    std::string barrierLookingAnimationName = "animation_LAMPA_Idle_Look_IT_LOOP";
    std::string barrierToSleepAnimationName = "animation_LAMPA_Drop_off";
    std::string barrierWakeUpAnimationName = "animation_LAMPA_Wake_Up";
    template <class V> void Fields(V& v) {
        // A member template cannot be virtual and this one hides the base version, so the
        // inherited fields are visited only through this explicit call.
        Animations::Fields(v);
        v("barrierSleepAnimationName", barrierSleepAnimationName);
        v("barrierErrorAnimationName", barrierErrorAnimationName);
        v("barrierLookingAnimationName", barrierLookingAnimationName);
        v("barrierToSleepAnimationName", barrierToSleepAnimationName);
        v("barrierWakeUpAnimationName", barrierWakeUpAnimationName);
    }
};

// The default spellings are uneven, DownA but Down_B, so one name cannot be formed from the other
// by swapping the letter.
class CogAnimation : public Animations {
public:
    std::string downAAnimationName = "animation_Zebatka_Szlaban_DownA";
    std::string downBAnimationName = "animation_Zebatka_Szlaban_Down_B";
    std::string upAnimationName = "animation_Zebatka_Szlaban_Up";
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("downAAnimationName", downAAnimationName);
        v("downBAnimationName", downBAnimationName);
        v("upAnimationName", upAnimationName);
    }
};

// The defaults mix three prefixes: animationSILNIK_pod_, animation_Engine_ and plain animation_.
// Copy a name whole instead of building it from a common stem.
class EngineAnimation : public Animations {
public:
    std::string barrierDownAAnimationName = "animationSILNIK_pod_Szlaban_DownA";
    std::string barrierDownBAnimationName = "animationSILNIK_pod_Szlaban_Down_B";
    std::string barrierUpAnimationName = "animationSILNIK_pod_Szlaban_Up";
    std::string barrierToSleepAnimationName = "animationSILNIK_pod_Drop_off";
    std::string barrierErrorAnimationName = "animationSILNIK_pod_Idle_Look_Error_Point";
    std::string barrierWorkingFastAnimationName = "animation_Engine_Working_FASTER";
    std::string barrierWorkingSlowAnimationName = "animation_Engine_Working_SLOWLY";
    std::string barrierLookingAnimationName = "animation_Idle_Look_IT_LOOP";
    std::string barrierSleepAnimationName = "animation_Idle_Sleep";
    std::string barrierWakeUpAnimationName = "animation_Wake_Up";
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        // Each key repeats its member's name, so renaming a member together with its key changes
        // what a visitor that matches by key will find.
        v("barrierDownAAnimationName", barrierDownAAnimationName);
        v("barrierDownBAnimationName", barrierDownBAnimationName);
        v("barrierUpAnimationName", barrierUpAnimationName);
        v("barrierToSleepAnimationName", barrierToSleepAnimationName);
        v("barrierErrorAnimationName", barrierErrorAnimationName);
        v("barrierWorkingFastAnimationName", barrierWorkingFastAnimationName);
        v("barrierWorkingSlowAnimationName", barrierWorkingSlowAnimationName);
        v("barrierLookingAnimationName", barrierLookingAnimationName);
        v("barrierSleepAnimationName", barrierSleepAnimationName);
        v("barrierWakeUpAnimationName", barrierWakeUpAnimationName);
    }
};

}  // namespace tavlin
