#pragma once
// CameraAgent: a child's walker along a camera path. It keeps the segment of the chain around
// the child's x and, every frame, the camera values interpolated between the segment's two
// points (from the segment as it stood before the frame's move).
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/camera/camera_path.h"
#include "game/camera/camera_values.h"

namespace tavlin {

class TripCamera;

class CameraAgent : public engine::Behaviour {
public:
    engine::Ref<Camera_Path_Point> startCheckpoint;
    engine::Ref<Camera_Path_Point> firstCheckpoint, secondCheckpoint;
    engine::Ref<CameraData> firstData, secondData;
    CameraValues dataAtAgentPoint;  // the values at the agent's x, rewritten every frame
    bool debugInfo = false;
    engine::Ref<TripCamera> myCamera;

    template <class V> void Fields(V& v) {
        v("startCheckpoint", startCheckpoint);
        v("debugInfo", debugInfo);
        v("myCamera", myCamera);
    }

    void SetThePoint(Camera_Path_Point* point);
    // Moves the segment one point per step, back for negative steps, forward for positive.
    void MoveCheckpoints(int steps);
    // clamp(1 − |s − m| / |s − f|, 0, 1): the fraction of the way from f to s; 0 when f = s.
    static float CalculateInterpolationValue(float f, float s, float m);
    void FeedInterpolationData(float i);
    bool hasCheckpoints() const { return firstCheckpoint || secondCheckpoint; }

    void Start() override { StartRoutine(StartWhenReady()); }
    void Update() override;

private:
    engine::Routine StartWhenReady();
    void LookUpData();
};

// A zone that puts the entering child's agent on another path.
class TriggerSetAgentToPath : public engine::Behaviour {
public:
    engine::Ref<Camera_Path_Point> toPoint;
    template <class V> void Fields(V& v) { v("toPoint", toPoint); }
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
