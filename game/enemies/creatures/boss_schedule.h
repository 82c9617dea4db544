#pragma once
// The lamp boss's schedules, scene data on its controller: the first stage's timed moves of the
// body, the head and the two body lamps; the second stage's steps of lamp switches; and the
// older first-stage form, kept only as data for the editor's guides.
#include <vector>

#include "engine/animation/easing.h"

namespace tavlin {

// What a first-stage entry moves.
enum class ArgType : int { Rig = 0, Head = 1, LampLeft = 2, LampRight = 3 };

// One entry of the first-stage schedule.
struct FirstStageBossArg {
    float startTime = 0;       // seconds from the start of stage one
    ArgType type = ArgType::Rig;
    float positionDelta = 0;   // units added to x, from where the object is when the entry starts
    float moveTime = 0;        // seconds the move takes
    bool lampOn = false;       // lamp entries: the state the lamp must be in before it moves
    bool overrideInterpolation = false;  // use interpolationOverwriteType instead of the type's easing
    engine::EaseType interpolationOverwriteType = engine::EaseType::linear;
    template <class V> void Fields(V& v) {
        v("startTime", startTime);
        v("type", type);
        v("positionDelta", positionDelta);
        v("moveTime", moveTime);
        v("lampOn", lampOn);
        v("overrideInterpolation", overrideInterpolation);
        v("interpolationOverwriteType", interpolationOverwriteType);
    }
};

// One step of the second-stage schedule.
struct SecondStageBossArguments {
    float timeline = 0;                        // seconds the step holds once applied
    std::vector<bool> lampOn = std::vector<bool>(7, false);  // one flag per second-stage lamp
    template <class V> void Fields(V& v) {
        v("timeline", timeline);
        v("lampOn", lampOn);
    }
};

struct BossInterpolationData {
    float moveTime = -1, argumentTime = -1, lampsTime = -1, headTime = -1;
    std::vector<float> lampStartPosition = {-1, -1};
    float headStartPosition = 0, rigStartPosition = 0, headEndPosition = 0, rigEndPostion = 0;
    std::vector<float> lampsEndPosition = {0, 0};
    template <class V> void Fields(V& v) {
        v("moveTime", moveTime);
        v("argumentTime", argumentTime);
        v("lampsTime", lampsTime);
        v("headTime", headTime);
        v("lampStartPosition", lampStartPosition);
        v("headStartPosition", headStartPosition);
        v("rigStartPosition", rigStartPosition);
        v("headEndPosition", headEndPosition);
        v("rigEndPostion", rigEndPostion);
        v("lampsEndPosition", lampsEndPosition);
    }
};

// The older first-stage form; the fight never reads it.
struct FirstStageBossArgument {
    bool flickLamps = false;
    float rigDeltaPosition = 0, lightsDistance = 0, headPositionDelta = 0, time = 0, moveSpeed = 0;
    float headSpeed = 5, lampSpeed = 3;
    engine::EaseType interpolationType = engine::EaseType::linear;
    BossInterpolationData inter;
    template <class V> void Fields(V& v) {
        v("flickLamps", flickLamps);
        v("rigDeltaPosition", rigDeltaPosition);
        v("lightsDistance", lightsDistance);
        v("headPositionDelta", headPositionDelta);
        v("time", time);
        v("moveSpeed", moveSpeed);
        v("headSpeed", headSpeed);
        v("lampSpeed", lampSpeed);
        v("interpolationType", interpolationType);
        v("inter", inter);
    }
};

}  // namespace tavlin
