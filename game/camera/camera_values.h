#pragma once
// The camera values a camera path carries point by point (margins, damping, speed, offsets,
// distance, orthographic size), and the component that holds them on a point.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace tavlin {

struct CameraValues {
    float moveMargins = 0.33f;
    float dampTime = 0.65f;
    float maxSpeed = 16;
    float horizontalOffset = 0;
    float raceMaxMargins = 0;
    bool racePlayer = false;
    float raceAcceleration = 0.33f;
    float verticalOffset = 0;
    float distanceFromTarget = 10;
    float orthoSize = 5;

    template <class V> void Fields(V& v) {
        v("moveMargins", moveMargins);
        v("dampTime", dampTime);
        v("maxSpeed", maxSpeed);
        v("horizontalOffset", horizontalOffset);
        v("raceMaxMargins", raceMaxMargins);
        v("racePlayer", racePlayer);
        v("raceAcceleration", raceAcceleration);
        v("verticalOffset", verticalOffset);
        v("distanceFromTarget", distanceFromTarget);
        v("orthoSize", orthoSize);
    }

    void SetToTestValues();
    // Moves the horizontal offset against the direction (clamped to ±1) by time × acceleration,
    // kept within ±raceMaxMargins.
    void ApplyRacingInDirection(float direction, float time);
    // f itself without s; otherwise the nine numbers interpolated at i (clamped to [0, 1]) and
    // s's racePlayer.
    static const CameraValues& InterpolateValues(const CameraValues& f, const CameraValues* s, float i,
                                                 CameraValues& out);
};

class CameraData : public engine::Behaviour {
public:
    CameraValues values;
    template <class V> void Fields(V& v) { v("values", values); }
};

// A CameraData with a reference to another. The copy between the two would take only fields a
// class declares itself, so the changer keeps its own authored values; `data` is for authors.
class CameraDataChanger : public CameraData {
public:
    engine::Ref<CameraData> data;
    template <class V> void Fields(V& v) {
        CameraData::Fields(v);
        v("data", data);
    }
};

}  // namespace tavlin
