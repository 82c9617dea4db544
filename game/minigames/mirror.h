#pragma once
// Mirror: the boy's hand mirror. The mirror states turn his arm and head toward the aim cross
// and throw a glint at a target. Until the light puzzles draw it, the glint's line is only
// timed: DrawLine calls back once its time has passed.
#include <functional>

#include "engine/animation/skeleton_utility_bone.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/minigames/mirror_aim.h"

namespace tavlin {

class Mirror : public engine::Behaviour {
public:
    bool canUse = true;  // the mirror may be aimed now
    engine::Ref<MirrorAim> mirrorAimScript;  // the aim cross
    engine::Ref<engine::SkeletonUtilityBone> armBone;   // turned toward the cross
    engine::Ref<engine::SkeletonUtilityBone> headBone;
    float mirrorAimOffset = 0;
    float mirrorHeadOffset = 0;
    bool onTarget = false;  // the cross lies on a target
    engine::Ref<engine::GameObject> currentTarget;  // that target (a BlindingSpot's object)
    engine::Ref<engine::GameObject> hitg;   // the hit sprite
    engine::Ref<engine::GameObject> shotg;  // the shot

    template <class V> void Fields(V& v) {
        v("canUse", canUse);
        v("mirrorAimScript", mirrorAimScript);
        v("armBone", armBone);
        v("headBone", headBone);
        v("mirrorAimOffset", mirrorAimOffset);
        v("mirrorHeadOffset", mirrorHeadOffset);
        v("hitg", hitg);
        v("shotg", shotg);
    }

    void DrawLine(float inTime, std::function<void()> callback);
    void ClearLine();

private:
    engine::Routine LineRoutine(float inTime, std::function<void()> callback);
    engine::RoutineHandle line_;
};

}  // namespace tavlin
