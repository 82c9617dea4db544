#pragma once
// Route points of the drones. Each sits beside an AI_Path_Point on the same object; the drone
// steers to that path point's go-to point and the kind of the point decides what it does there.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/enemies/drones/helm_parameters.h"

namespace tavlin {

class AI_Path_Point;

class DronePoint : public engine::Behaviour {
public:
    engine::Ref<AI_Path_Point> pathfPoint;  // the path point on the same object
    engine::Ref<DronePoint> nextPoint;      // the point after this one, or none

    template <class V> void Fields(V& v) { v("nextPoint", nextPoint); }

    // Looks the path point up when it is still missing.
    AI_Path_Point* PathPoint();
    void Awake() override;
};

// Where a drone shows up before it flies in, relative to the go-to point.
class DronePoint_Arrival : public DronePoint {
public:
    engine::Vector2 localStartPosition;
    float overrideMaxSpeed = 0;
    float overrideStartVelocity = 0;

    template <class V> void Fields(V& v) {
        DronePoint::Fields(v);
        v("localStartPosition", localStartPosition);
        v("overrideMaxSpeed", overrideMaxSpeed);
        v("overrideStartVelocity", overrideStartVelocity);
    }
    engine::Vector2 startPosition();
};

// Where a drone leaves to after reaching the point; 0 keeps the top speed.
class DronePoint_Exit : public DronePoint {
public:
    engine::Vector2 localExitPosition;
    float overrideMaxSpeed = 0;

    template <class V> void Fields(V& v) {
        DronePoint::Fields(v);
        v("localExitPosition", localExitPosition);
        v("overrideMaxSpeed", overrideMaxSpeed);
    }
    engine::Vector2 exitPosition();
};

struct WaitParameters {
    float waitTime = 0;  // seconds
    bool lookRight = false;
    template <class V> void Fields(V& v) {
        v("waitTime", waitTime);
        v("lookRight", lookRight);
    }
};

// A point where the drone hovers through a sequence of waits.
class DronePoint_Wait : public DronePoint {
public:
    std::vector<WaitParameters> waitParameters;
    template <class V> void Fields(V& v) {
        DronePoint::Fields(v);
        v("waitParameters", waitParameters);
    }
};

// Changes a drone's tuning when it picks the state for the point on the same object.
class DroneOverride_Helm : public engine::Behaviour {
public:
    bool resetToStartValues = false;
    HelmParameters helmParameters;
    template <class V> void Fields(V& v) {
        v("resetToStartValues", resetToStartValues);
        v("helmParameters", helmParameters);
    }
};

// A marker that nothing reads.
class DroneOverride_Behaviour : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

}  // namespace tavlin
