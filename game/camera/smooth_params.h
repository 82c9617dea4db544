#pragma once
// SmoothParams: the smoothing values a rig keeps for the camera paths and agents.
namespace tavlin {

struct SmoothParams {
    float datalerp = 1;
    float maxDistanceToTarget = 5;
    float maxSpeed = 3;
    float sleep = 0.001f;
    float smoothing = 2.3f;
    float aimOffset = 0.4f;

    template <class V> void Fields(V& v) {
        v("datalerp", datalerp);
        v("maxDistanceToTarget", maxDistanceToTarget);
        v("maxSpeed", maxSpeed);
        v("sleep", sleep);
        v("smoothing", smoothing);
        v("aimOffset", aimOffset);
    }
};

}  // namespace tavlin
