#pragma once
// PelvornPanAndZoom: one finger drags the view, two fingers pinch it in and out around the
// point between them. The camera follows a pan target of its own, which the fingers move.
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornPanAndZoom : public BasePelvorn, public IPreMover, public ISizeDeltaChanger {
public:
    static constexpr const char* ExtensionName = "Pan And Zoom";

    bool AllowZoom = true;
    float MouseZoomSpeed = 10;
    float PinchZoomSpeed = 50;
    float ZoomSmoothness = 0.2f;            // seconds
    float MaxZoomInAmount = 2;              // the start size over / times these
    float MaxZoomOutAmount = 2;
    bool ZoomToInputCenter = true;          // the point under the fingers stays put
    bool AllowPan = true;
    bool UsePanByDrag = true;
    float StopSpeedOnDragStart = 0.95f;
    engine::Rect DraggableAreaRect{0, 0, 1, 1};  // viewport units, centred on the screen
    engine::Vector2 DragPanSpeed{80, 80};
    bool UsePanByMoveToEdges = false;
    engine::Vector2 EdgesPanSpeed{2, 2};
    float HorizontalPanEdges = 0.9f;
    float VerticalPanEdges = 0.9f;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("AllowZoom", AllowZoom);
        v("MouseZoomSpeed", MouseZoomSpeed);
        v("PinchZoomSpeed", PinchZoomSpeed);
        v("ZoomSmoothness", ZoomSmoothness);
        v("MaxZoomInAmount", MaxZoomInAmount);
        v("MaxZoomOutAmount", MaxZoomOutAmount);
        v("ZoomToInputCenter", ZoomToInputCenter);
        v("AllowPan", AllowPan);
        v("UsePanByDrag", UsePanByDrag);
        v("StopSpeedOnDragStart", StopSpeedOnDragStart);
        v("DraggableAreaRect", DraggableAreaRect);
        v("DragPanSpeed", DragPanSpeed);
        v("UsePanByMoveToEdges", UsePanByMoveToEdges);
        v("EdgesPanSpeed", EdgesPanSpeed);
        v("HorizontalPanEdges", HorizontalPanEdges);
        v("VerticalPanEdges", VerticalPanEdges);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PreMove(float deltaTime) override;
    int PrMOrder() const override { return 0; }
    float AdjustSize(float deltaTime, float originalDelta) override;
    int SDCOrder() const override { return 0; }
    void CancelZoom() { _zoomAmount = _zoomVelocity = 0; }

    engine::Transform* panTarget() const { return _panTarget.get(); }
    float zoomAmount() const { return _zoomAmount; }
    // Whether a viewport point (0..1) lies in the draggable area.
    bool InsideDraggableArea(engine::Vector2 viewportPoint) const;

private:
    void CenterPanTargetOnCamera();
    void RestoreFollowSmoothness();
    engine::Vector2 ScreenPixels() const;

    engine::Ref<engine::Transform> _panTarget;
    float _originalHorizontalSmoothness = 0, _originalVerticalSmoothness = 0;
    float _startHalfHeight = 0;
    engine::Vector2 _panDelta;
    float _zoomAmount = 0, _zoomVelocity = 0;
    engine::Vector3 _zoomPoint;
    bool _pinching = false;
    float _lastPinchTime = -1000;
    bool _zoomInLimitHit = false, _zoomOutLimitHit = false;
};

}  // namespace tavlin
