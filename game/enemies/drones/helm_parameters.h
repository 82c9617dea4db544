#pragma once
// HelmParameters: a drone's flight tuning, authored on the helm and on helm overrides.
namespace tavlin {

struct HelmParameters {
    float maxVelocity = 0;       // top speed, units per second
    float acceleration = 0;      // units per second squared toward the goal
    float sleep = 0;             // arrival distance in x and y
    float maxOffset = 0;         // amplitude of the vertical hover
    float offsetFrequency = 0;   // a full swing of 2 x maxOffset takes 1 / offsetFrequency s
    float stoppingDistance = -1; // drawn by editors only

    template <class V> void Fields(V& v) {
        v("maxVelocity", maxVelocity);
        v("acceleration", acceleration);
        v("sleep", sleep);
        v("maxOffset", maxOffset);
        v("offsetFrequency", offsetFrequency);
        v("stoppingDistance", stoppingDistance);
    }
    template <class V> void SaveFields(V& v) { Fields(v); }
};

}  // namespace tavlin
