/*
 * Turns one-finger drags and two-finger pinches into movement of a pan target that the camera
 * follows, and into changes of the view's size. PreMove works out the drag and moves the target,
 * while AdjustSize eases the pinch and returns the size change with its own share added. The two
 * share _panDelta and _lastPinchTime: a drag ends a zoom, and a recent pinch holds back the drag.
 * Awake must have made the target before OnEnable can hand it to the camera. During a pinch the
 * camera's follow smoothness is set to zero, and the saved values are put back afterwards.
 */
#include "game/camera/follow/pelvorn_pan_and_zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

namespace {
constexpr float kPanAfterPinchPause = 0.1f;  // seconds without a drag after the last pinch
// An eased zoom step smaller than this counts as finished, which lets the follow smoothness come
// back.
constexpr float kPanZoomSettled = 0.001f;
}  // namespace

void PelvornPanAndZoom::Awake() {
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    _originalHorizontalSmoothness = camera->HorizontalFollowSmoothness;
    _originalVerticalSmoothness = camera->VerticalFollowSmoothness;
    _panTarget = engine::GameObject::Create("PanTarget")->transform();
    camera->AddPreMover(this, this);
    camera->AddSizeDeltaChanger(this, this);
}

// AdjustSize measures both zoom limits from this half height, so later size changes do not shift
// them.
void PelvornPanAndZoom::Start() {
    if (Pelvorn* camera = pelvorn.get()) _startHalfHeight = camera->HalfHeight();
}

void PelvornPanAndZoom::OnEnable() {
    BasePelvorn::OnEnable();
    Pelvorn* camera = pelvorn.get();
    if (!camera || !_panTarget) return;
    // Centred before it is added, so that a target left elsewhere does not pull the camera away on
    // enabling.
    CenterPanTargetOnCamera();
    camera->AddCameraTarget(_panTarget.get(), 1, 1);
}

void PelvornPanAndZoom::OnDisable() {
    BasePelvorn::OnDisable();
    if (Pelvorn* camera = pelvorn.get(); camera && _panTarget) camera->RemoveCameraTarget(_panTarget.get());
}

void PelvornPanAndZoom::OnDestroy() {
    BasePelvorn::OnDestroy();
    // Awake created a whole object for the target, so the object goes and not just its transform.
    if (engine::Transform* target = _panTarget.get()) engine::Destroy(target->gameObject());
}

// Takes the camera's place on the two view axes but keeps the target's own depth.
void PelvornPanAndZoom::CenterPanTargetOnCamera() {
    Pelvorn* camera = pelvorn.get();
    engine::Transform* target = _panTarget.get();
    if (!camera || !target) return;
    const engine::Vector3 local = camera->LocalPosition();
    target->SetPosition(axis.VectorHVD(axis.H(local), axis.V(local), axis.D(target->position())));
}

// Clearing _pinching makes the next pinch save the smoothness afresh before zeroing it.
void PelvornPanAndZoom::RestoreFollowSmoothness() {
    _pinching = false;
    if (Pelvorn* camera = pelvorn.get()) {
        camera->HorizontalFollowSmoothness = _originalHorizontalSmoothness;
        camera->VerticalFollowSmoothness = _originalVerticalSmoothness;
    }
}

// At least 1 on each axis, because callers divide by these sizes.
engine::Vector2 PelvornPanAndZoom::ScreenPixels() const {
    return {static_cast<float>(std::max(engine::Application::screenWidth(), 1)),
            static_cast<float>(std::max(engine::Application::screenHeight(), 1))};
}

bool PelvornPanAndZoom::InsideDraggableArea(engine::Vector2 p) const {
    const engine::Rect& r = DraggableAreaRect;
    const float left = r.x + (1 - r.width) / 2, bottom = r.y + (1 - r.height) / 2;
    return p.x >= left && p.x <= left + r.width && p.y >= bottom && p.y <= bottom + r.height;
}

void PelvornPanAndZoom::PreMove(float dt) {
    // Cleared ahead of the early returns, since AdjustSize takes any value left here for a running
    // drag and cancels the zoom.
    _panDelta = {};
    Pelvorn* camera = pelvorn.get();
    engine::Transform* target = _panTarget.get();
    if (!enabled() || !camera || !target || !AllowPan) return;
    // Fingers rarely lift together, so the one left after a pinch would otherwise drag the view at
    // once.
    if (engine::Time::time() - _lastPinchTime < kPanAfterPinchPause) return;

    const engine::Vector2 screen = ScreenPixels();
    if (UsePanByDrag) {
        const int touches = engine::Input::touchCount();
        // A new touch drops whatever distance the camera still had to cover, so the drag starts
        // from what is on screen.
        for (int i = 0; i < touches; ++i)
            if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) CenterPanTargetOnCamera();
        if (touches == 1) {
            const engine::Touch& touch = engine::Input::GetTouch(0);
            // Negated so that the view moves against the finger and the scene appears to go with
            // it.
            if (InsideDraggableArea({touch.position.x / screen.x, touch.position.y / screen.y}))
                _panDelta = {-touch.deltaPosition.x / screen.x, -touch.deltaPosition.y / screen.y};
        }
    }
    engine::Vector3 p = target->position();
    if (_panDelta != engine::Vector2{}) {
        // Per second, as every other speed of the camera: a share of the view per share of the screen.
        const engine::Vector2 view = camera->ScreenSizeInWorldCoordinates();
        // With speed 80 and a dt of 0.0125 the factor is 1, so a drag over a tenth of the screen
        // moves the target by a tenth of the view.
        p += axis.VectorHV(_panDelta.x * DragPanSpeed.x * view.x * dt, _panDelta.y * DragPanSpeed.y * view.y * dt);
    }
    // A bounded camera cannot follow the target past its bound: keep the target on the camera there.
    const engine::Vector3 local = camera->LocalPosition();
    // Without this the target would run on past the bound, and a drag back would first have to use
    // up that hidden distance.
    float h = axis.H(p), v = axis.V(p);
    if (camera->IsCameraPositionLeftBounded && h < axis.H(local)) h = axis.H(local);
    if (camera->IsCameraPositionRightBounded && h > axis.H(local)) h = axis.H(local);
    if (camera->IsCameraPositionBottomBounded && v < axis.V(local)) v = axis.V(local);
    if (camera->IsCameraPositionTopBounded && v > axis.V(local)) v = axis.V(local);
    target->SetPosition(axis.VectorHVD(h, v, axis.D(p)));
}

// Returns the incoming size change plus the eased zoom step, or the incoming change alone when
// zoom is off, a drag is running or a limit blocks the step.
float PelvornPanAndZoom::AdjustSize(float dt, float delta) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera || !AllowZoom) return delta;
    if (_panDelta != engine::Vector2{}) {
        CancelZoom();
        RestoreFollowSmoothness();
        return delta;
    }
    float pinch = 0;
    if (engine::Input::touchCount() == 2) {
        const engine::Vector2 screen = ScreenPixels();
        const engine::Touch& a = engine::Input::GetTouch(0);
        const engine::Touch& b = engine::Input::GetTouch(1);
        const engine::Vector2 previousA{a.position.x - a.deltaPosition.x / screen.x,
                                        a.position.y - a.deltaPosition.y / screen.y};
        const engine::Vector2 previousB{b.position.x - b.deltaPosition.x / screen.x,
                                        b.position.y - b.deltaPosition.y / screen.y};
        pinch = (previousA - previousB).magnitude() - (a.position - b.position).magnitude();
        const engine::Vector2 middle = (a.position + b.position) * 0.5f;
        // The depth passed in is the camera's distance from depth zero, so the point under the
        // fingers is taken on that plane.
        if (engine::Camera* view = camera->GameCamera.get())
            _zoomPoint = view->ScreenToWorldPoint({middle.x, middle.y, std::fabs(axis.D(camera->LocalPosition()))});
        // Done on the first update of a pinch only: on the next one the camera's smoothness is
        // already zero, and saving it again would lose the real values.
        if (!_pinching) {
            _pinching = true;
            CenterPanTargetOnCamera();
            // The view must answer the fingers at once, not ease after them.
            _originalHorizontalSmoothness = camera->HorizontalFollowSmoothness;
            _originalVerticalSmoothness = camera->VerticalFollowSmoothness;
            camera->HorizontalFollowSmoothness = camera->VerticalFollowSmoothness = 0;
        }
        _lastPinchTime = engine::Time::time();
    } else if (_pinching && std::fabs(_zoomAmount) < kPanZoomSettled) {
        // The fingers are up but the zoom still glides, so the smoothness stays at zero until the
        // glide has faded.
        RestoreFollowSmoothness();
    }

    // With no pinch the goal is 0, so the step fades out instead of stopping dead. A positive step
    // widens the view, a negative one narrows it.
    _zoomAmount = Utils::SmoothDamp(_zoomAmount, pinch * PinchZoomSpeed * 10 * dt, _zoomVelocity, ZoomSmoothness, dt);
    // At a limit, steps that push further the same way are dropped. A step of zero or the other
    // sign clears both flags below.
    if ((_zoomAmount < 0 && _zoomInLimitHit) || (_zoomAmount > 0 && _zoomOutLimitHit)) return delta;
    _zoomInLimitHit = _zoomOutLimitHit = false;
    // With a start half height of 5 and both amounts 2, the range is 2.5 to 10. A zoom-in amount
    // of zero or less allows no zooming in past the start size.
    const float lo = MaxZoomInAmount > 0 ? _startHalfHeight / MaxZoomInAmount : _startHalfHeight;
    const float hi = _startHalfHeight * MaxZoomOutAmount;
    const float base = camera->HalfHeight() + delta;
    if (base + _zoomAmount < lo) {
        // Only the distance left to the limit is used: from 2.6 with a limit of 2.5, a step of
        // -0.3 becomes -0.1.
        _zoomAmount = lo - base;
        _zoomInLimitHit = true;
    } else if (base + _zoomAmount > hi) {
        _zoomAmount = hi - base;
        _zoomOutLimitHit = true;
    }
    if (ZoomToInputCenter && _zoomAmount != 0 && camera->HalfHeight() > 0)
        if (engine::Transform* target = _panTarget.get()) {
            const engine::Vector3 p = target->position();
            // The target's distance from the zoom point scales with the view. At half height 5 a
            // step of -0.5 gives k = -0.1, so a target 10 units from the point ends 9 away.
            const float k = _zoomAmount / camera->HalfHeight();
            target->SetPosition(axis.VectorHVD(axis.H(p) + (axis.H(p) - axis.H(_zoomPoint)) * k,
                                               axis.V(p) + (axis.V(p) - axis.V(_zoomPoint)) * k, axis.D(p)));
        }
    return delta + _zoomAmount;
}

}  // namespace tavlin
