#pragma once
// CinematicTarget: one stop of a cinematic sequence: what to look at and how to get there,
// how long to stay, how close to zoom, and what to run on setting off and on leaving.
#include <string>

#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/camera/follow/camera_utils.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

struct CinematicTarget {
    engine::Ref<engine::Transform> TargetTransform;
    float EaseInDuration = 1;  // seconds to reach it
    float HoldDuration = 1;    // seconds to stay; negative: until told to go on
    float Zoom = 1;            // the wake-up half-height is divided by it
    tavlin::EaseType EaseType = tavlin::EaseType::EaseOut;
    std::string SendMessageName, SendMessageParam;
    engine::Ref<GameplayAction> actionOnEnter, actionOnFinish;
    engine::Vector2 offset;    // world units added to the target's position

    template <class V> void Fields(V& v) {
        v("TargetTransform", TargetTransform);
        v("EaseInDuration", EaseInDuration);
        v("HoldDuration", HoldDuration);
        v("Zoom", Zoom);
        v("EaseType", EaseType);
        v("SendMessageName", SendMessageName);
        v("SendMessageParam", SendMessageParam);
        v("actionOnEnter", actionOnEnter);
        v("actionOnFinish", actionOnFinish);
        v("offset", offset);
    }
};

}  // namespace tavlin
