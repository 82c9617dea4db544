#pragma once
// PelvornForwardFocus: shifts the camera ahead of where the follow point moves, so the player
// sees more of what lies ahead. Proportional mode grows the offset with the speed; fixed mode
// jumps to the full offset on the side of the movement.
#include "engine/math/vector2.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornForwardFocus : public BasePelvorn, public IPreMover {
public:
    static constexpr const char* ExtensionName = "Forward Focus";

    bool Progressive = true;             // proportional rather than fixed
    float SpeedMultiplier = 1;           // offset per unit of speed, proportional mode
    float TransitionSmoothness = 0.5f;   // seconds
    bool MaintainInfluenceOnStop = true; // keep the offset when the movement stops
    float LeftFocus = 0.25f, RightFocus = 0.25f;  // largest offsets, shares of the view width
    float TopFocus = 0.25f, BottomFocus = 0.25f;  // and of its height

    float _hVel = 0, _vVel = 0;          // the offsets applied, world units
    float _hVelSmooth = 0, _vVelSmooth = 0;
    float _targetHVel = 0, _targetVVel = 0;
    bool _isFirstHorizontalCameraMovement = true, _isFirstVerticalCameraMovement = true;
    bool __enabled = false;              // acts from one frame after waking or a reset
    engine::Vector2 lastFrameInfluence;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("Progressive", Progressive);
        v("SpeedMultiplier", SpeedMultiplier);
        v("TransitionSmoothness", TransitionSmoothness);
        v("MaintainInfluenceOnStop", MaintainInfluenceOnStop);
        v("LeftFocus", LeftFocus);
        v("RightFocus", RightFocus);
        v("TopFocus", TopFocus);
        v("BottomFocus", BottomFocus);
    }

    void Awake() override;
    void PreMove(float deltaTime) override;
    int PrMOrder() const override { return 2000; }
    void ApplyInfluence(float deltaTime);
    void ResetMovement();
    void OnReset() override;

private:
    engine::Routine EnableNextFrame();
};

}  // namespace tavlin
