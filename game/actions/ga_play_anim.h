#pragma once
// GA_Play_Anim: plays an animation on a child (through State_Play_Anim), an enemy (AI_State_Anim),
// the disguise (Disguise_State_PlayAnim) or any animated object (on its animation layer), with
// actions fired once each at the start, the end and the end of the first loop. It never holds
// the chain.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_Play_Anim : public GameplayAction {
public:
    bool useTags = false;
    std::vector<std::string> tagsForAnim;
    bool usePlayerThatTriggered = false;
    engine::Ref<engine::GameObject> target;
    std::string animationName;
    engine::Ref<GameplayAction> onStart, onEnd, afterFistLoop;
    bool forceTurn = false;
    bool turnedRight = true;
    bool returnToLastAfterTime = false;
    bool setHip = false;
    bool killRootMotionY = false;
    engine::Vector2 rootMotionScale{1, 1};
    bool loop = false;
    bool showShadow = true;
    bool disableMovement = false;
    bool justPlayAnimWithoutChangingState = false;
    bool cameraFollowHip = false;
    bool skipFinishOnInterrupt = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("useTags", useTags);
        v("tagsForAnim", tagsForAnim);
        v("usePlayerThatTriggered", usePlayerThatTriggered);
        v("target", target);
        v("animationName", animationName);
        v("onStart", onStart);
        v("onEnd", onEnd);
        v("afterFistLoop", afterFistLoop);
        v("forceTurn", forceTurn);
        v("turnedRight", turnedRight);
        v("returnToLastAfterTime", returnToLastAfterTime);
        v("setHip", setHip);
        v("killRootMotionY", killRootMotionY);
        v("rootMotionScale", rootMotionScale);
        v("loop", loop);
        v("showShadow", showShadow);
        v("disableMovement", disableMovement);
        v("justPlayAnimWithoutChangingState", justPlayAnimWithoutChangingState);
        v("cameraFollowHip", cameraFollowHip);
        v("skipFinishOnInterrupt", skipFinishOnInterrupt);
    }

    void PerformedAction() override;

private:
    // The animation layer path, for any object and for every kind when told not to change state.
    void PlayOnLayer(engine::GameObject& object);
};

}  // namespace tavlin
