#pragma once
// BoundariesAnimator: moves the numeric boundaries' limits to a boundaries zone's goal, each
// side from the view's present edge, so a new limit never jerks the camera. Owned by one zone.
#include <memory>

#include "engine/core/event.h"
#include "engine/object/ref.h"
#include "game/camera/follow/camera_utils.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"

namespace tavlin {

class Pelvorn;

class BoundariesAnimator : public std::enable_shared_from_this<BoundariesAnimator> {
public:
    engine::Event<> OnTransitionStarted, OnTransitionFinished;
    bool UseTopBoundary = false;
    float TopBoundary = 0;
    bool UseBottomBoundary = false;
    float BottomBoundary = 0;
    bool UseLeftBoundary = false;
    float LeftBoundary = 0;
    bool UseRightBoundary = false;
    float RightBoundary = 0;
    float TransitionDuration = 1;  // seconds
    EaseType TransitionEaseType = EaseType::EaseInOut;
    engine::Ref<Pelvorn> camera;
    engine::Ref<PelvornNumericBoundaries> numericBoundaries;
    bool _hasFiredTransitionFinished = false;

    void Transition(bool instant);
    // The number of sides a transition would animate.
    int GetAnimsCount();

    // What a transition does with one side.
    struct Plan {
        bool animate = false;
        float goal = 0;
        bool turnOffAfterwards = false;
    };
    Plan PlanFor(BoundarySide side);

private:
    bool& use(BoundarySide s);
    float value(BoundarySide s) const;
};

}  // namespace tavlin
