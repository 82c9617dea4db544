#pragma once
// PelvornNumericBoundaries: the limits the view's edges may not cross (left, right, bottom,
// top world coordinates), applied to every step and every zoom of its camera. The boundaries
// zones animate these limits; the camera only ever sees the limits in force.
#include "engine/core/event.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/camera_utils.h"

namespace tavlin {

class PelvornTriggerBoundaries;

enum class BoundarySide { Top = 0, Bottom = 1, Left = 2, Right = 3 };

class PelvornNumericBoundaries : public BasePelvorn, public IPositionDeltaChanger, public ISizeOverrider {
public:
    static constexpr const char* ExtensionName = "Numeric Boundaries";

    engine::Event<> OnBoundariesTransitionStarted, OnBoundariesTransitionFinished;
    bool UseNumericBoundaries = true;
    bool UseTopBoundary = false;
    float TopBoundary = 10, TargetTopBoundary = 0;
    bool UseBottomBoundary = true;
    float BottomBoundary = -10, TargetBottomBoundary = 0;
    bool UseLeftBoundary = false;
    float LeftBoundary = -10, TargetLeftBoundary = 0;
    bool UseRightBoundary = false;
    float RightBoundary = 10, TargetRightBoundary = 0;
    bool IsCameraPositionHorizontallyBounded = false, IsCameraPositionVerticallyBounded = false;
    engine::RoutineHandle BoundariesAnimRoutine, TopBoundaryAnimRoutine, BottomBoundaryAnimRoutine,
        LeftBoundaryAnimRoutine, RightBoundaryAnimRoutine, MoveCameraToTargetRoutine;
    engine::Ref<PelvornTriggerBoundaries> CurrentBoundariesTrigger;
    bool UseElasticBoundaries = false;
    float HorizontalElasticityDuration = 0.5f, HorizontalElasticitySize = 2;  // seconds, world units
    float VerticalElasticityDuration = 0.5f, VerticalElasticitySize = 2;
    EaseType ElasticityEaseType = EaseType::EaseInOut;
    float _verticallyBoundedDuration = 0, _horizontallyBoundedDuration = 0;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("UseNumericBoundaries", UseNumericBoundaries);
        v("UseTopBoundary", UseTopBoundary);
        v("TopBoundary", TopBoundary);
        v("UseBottomBoundary", UseBottomBoundary);
        v("BottomBoundary", BottomBoundary);
        v("UseLeftBoundary", UseLeftBoundary);
        v("LeftBoundary", LeftBoundary);
        v("UseRightBoundary", UseRightBoundary);
        v("RightBoundary", RightBoundary);
        v("UseElasticBoundaries", UseElasticBoundaries);
        v("HorizontalElasticityDuration", HorizontalElasticityDuration);
        v("HorizontalElasticitySize", HorizontalElasticitySize);
        v("VerticalElasticityDuration", VerticalElasticityDuration);
        v("VerticalElasticitySize", VerticalElasticitySize);
        v("ElasticityEaseType", ElasticityEaseType);
    }

    void Awake() override;
    engine::Vector3 AdjustDelta(float deltaTime, engine::Vector3 originalDelta) override;
    int PDCOrder() const override { return 4000; }
    float OverrideSize(float deltaTime, float originalSize) override;
    int SOOrder() const override { return 2000; }

    // One side's use flag, limit in force, goal and running animation.
    struct Side {
        bool& use;
        float& value;
        float& target;
        engine::RoutineHandle& routine;
    };
    Side side(BoundarySide s);
    // The point (h, v) pulled inside the limits in force, half a view of `size` from each used side.
    engine::Vector2 Clamp(engine::Vector2 point, engine::Vector2 size) const;

private:
    float Elastic(float value, float local, bool bounded, bool atHigh, float low, float high, float& duration,
                  float elasticDuration, float elasticSize, float dt) const;
};

}  // namespace tavlin
