/*
 * Puts a zone's four limits, zoom and offset in force on the camera and its
 * PelvornNumericBoundaries component. Start finds that component and builds the zone's animator.
 * SetBoundaries writes the values at once, while EnteredTrigger and ForceTrigger go through
 * StartTransition, which hands them to the animator. The component's CurrentBoundariesTrigger
 * records which zone holds. When more than one side animates, MoveCamera can ease the camera as
 * well, and OverridePosition supplies its result as long as _transitioning is set.
 */
#include "game/camera/follow/pelvorn_trigger_boundaries.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void PelvornTriggerBoundaries::Awake() {
    BaseTrigger::Awake();
    if (hasCamera()) pelvorn->AddPositionOverrider(this, this);
}

// Zones with no component set in advance share the camera's own, and the first zone to look adds
// it if there is none. Through it they see the same current zone and the same move routine.
bool PelvornTriggerBoundaries::FindNumericBoundaries() {
    Pelvorn* camera = pelvorn.get();
    if (!camera) return false;
    if (!NumericBoundaries) NumericBoundaries = camera->GetComponent<PelvornNumericBoundaries>();
    if (!NumericBoundaries) NumericBoundaries = camera->gameObject()->AddComponent<PelvornNumericBoundaries>();
    return static_cast<bool>(NumericBoundaries);
}

void PelvornTriggerBoundaries::Start() {
    Pelvorn* camera = pelvorn.get();
    if (!camera || !FindNumericBoundaries()) return;
    _boundsAnim = std::make_shared<BoundariesAnimator>();
    _boundsAnim->camera = camera;
    _boundsAnim->numericBoundaries = NumericBoundaries;
    engine::Ref<PelvornNumericBoundaries> numeric = NumericBoundaries;
    // The handlers hold their own copy of the reference and look it up at each event, so they do
    // not depend on this zone and skip a component that is gone.
    _boundsAnim->OnTransitionStarted.Subscribe([numeric] {
        if (PelvornNumericBoundaries* n = numeric.get()) n->OnBoundariesTransitionStarted.Raise();
    });
    _boundsAnim->OnTransitionFinished.Subscribe([numeric] {
        if (PelvornNumericBoundaries* n = numeric.get()) n->OnBoundariesTransitionFinished.Raise();
    });
    GetTargetBoundaries();
    _initialCamSize = camera->InitialSize();
    started_ = true;
    if (_setAsStartingBoundaries) SetBoundaries();
}

void PelvornTriggerBoundaries::SetAsStartingBoundaries(bool value) {
    _setAsStartingBoundaries = value;
    if (!value || !pelvorn) return;
    // The cast gives null for a null entry and for another kind of trigger, so both are passed
    // over.
    for (const auto& ref : pelvorn->myTriggers)
        if (auto* other = dynamic_cast<PelvornTriggerBoundaries*>(ref.get()); other && other != this)
            other->_setAsStartingBoundaries = false;
}

bool PelvornTriggerBoundaries::IsCurrentTrigger() const {
    const PelvornNumericBoundaries* numeric = NumericBoundaries.get();
    const PelvornTriggerBoundaries* current = numeric ? numeric->CurrentBoundariesTrigger.get() : nullptr;
    return current && current->_instanceID == _instanceID;
}

void PelvornTriggerBoundaries::GetTargetBoundaries() {
    const engine::Vector3 p = transform()->position();
    // A relative zone at H 20, V 3 with the default offsets gives top 13, bottom -7, left 10 and
    // right 30; otherwise the four numbers are taken as they are.
    const float h = AreBoundariesRelative ? axis.H(p) : 0, v = AreBoundariesRelative ? axis.V(p) : 0;
    _targetTopBoundary = v + TopBoundary;
    _targetBottomBoundary = v + BottomBoundary;
    _targetLeftBoundary = h + LeftBoundary;
    _targetRightBoundary = h + RightBoundary;
}

// Callers must have a valid NumericBoundaries; it is used here without a test.
void PelvornTriggerBoundaries::BecomeCurrent() {
    NumericBoundaries->CurrentBoundariesTrigger = this;
    // The children remember the limits last applied, for the stage code that moves them.
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
        if (child) child->myCurrentTrigger = this;
}

void PelvornTriggerBoundaries::SetBoundaries() {
    Pelvorn* camera = pelvorn.get();
    if (!camera || !FindNumericBoundaries()) return;
    // Before Start has run there are no targets and no start size yet, so both are taken here.
    if (!started_) {
        GetTargetBoundaries();
        _initialCamSize = camera->InitialSize();
    }
    PelvornNumericBoundaries* numeric = NumericBoundaries.get();
    BecomeCurrent();
    struct SideValue {
        BoundarySide side;
        bool use;
        float value;
    };
    for (SideValue s : {SideValue{BoundarySide::Top, UseTopBoundary, _targetTopBoundary},
                        SideValue{BoundarySide::Bottom, UseBottomBoundary, _targetBottomBoundary},
                        SideValue{BoundarySide::Left, UseLeftBoundary, _targetLeftBoundary},
                        SideValue{BoundarySide::Right, UseRightBoundary, _targetRightBoundary}}) {
        PelvornNumericBoundaries::Side side = numeric->side(s.side);
        side.use = s.use;
        // A side not in use keeps its old number and only loses its flag.
        if (s.use) side.value = side.target = s.value;
    }
    numeric->UseNumericBoundaries = UseTopBoundary || UseBottomBoundary || UseLeftBoundary || UseRightBoundary;
    if (ChangeOffset) camera->OverallOffset = newOffset;
    // Measured from the start size, so the zooms of successive zones do not multiply: size 6 and
    // TargetZoom 1.5 give 4. Zero is skipped because it divides.
    if (ChangeZoom && TargetZoom != 0) camera->UpdateScreenSize(_initialCamSize / TargetZoom, 0, EaseType::Linear, true);
}

void PelvornTriggerBoundaries::EnteredTrigger() {
    BaseTrigger::EnteredTrigger();
    engine::Log::Info(std::string("Trigger ") + name());
    if (!FindNumericBoundaries() || !started_) return;
    PelvornTriggerBoundaries* current = NumericBoundaries->CurrentBoundariesTrigger.get();
    // An entered zone takes over only from a current one; here the first becomes current through
    // SetBoundaries or ForceTrigger.
    if (!current) return;
    current->StartRoutine(current->ClearTransitioningNextFrame());
    if (current != this) StartTransition(false);
}

void PelvornTriggerBoundaries::ForceTrigger(engine::Vector3 position) {
    forceMovePosition = position;
    if (!FindNumericBoundaries() || !started_) return;
    if (PelvornTriggerBoundaries* current = NumericBoundaries->CurrentBoundariesTrigger.get())
        current->StartRoutine(current->ClearTransitioningNextFrame());
    StartTransition(true);
}

// When another zone stops this one's MoveCamera, that routine never gets to lower _transitioning,
// so it is done here. Until the next frame the zone goes on supplying its last position.
engine::Routine PelvornTriggerBoundaries::ClearTransitioningNextFrame() {
    co_await engine::WaitForNextFrame{};
    _transitioning = false;
}

void PelvornTriggerBoundaries::StartTransition(bool forceMove) {
    Pelvorn* camera = pelvorn.get();
    PelvornNumericBoundaries* numeric = NumericBoundaries.get();
    if (!camera || !numeric || !_boundsAnim) return;
    BecomeCurrent();
    if (!UseTopBoundary && !UseBottomBoundary && !UseLeftBoundary && !UseRightBoundary) {
        numeric->UseNumericBoundaries = false;
        return;
    }
    GetTargetBoundaries();
    // A side counts as done if the zone does not use it, or if it is already on with exactly the
    // target value. A side still on its way differs, so the transition goes ahead.
    const auto inForce = [](bool use, bool numericUse, float numericValue, float value) {
        return !use || (numericUse && numericValue == value);
    };
    if (inForce(UseTopBoundary, numeric->UseTopBoundary, numeric->TopBoundary, _targetTopBoundary) &&
        inForce(UseBottomBoundary, numeric->UseBottomBoundary, numeric->BottomBoundary, _targetBottomBoundary) &&
        inForce(UseLeftBoundary, numeric->UseLeftBoundary, numeric->LeftBoundary, _targetLeftBoundary) &&
        inForce(UseRightBoundary, numeric->UseRightBoundary, numeric->RightBoundary, _targetRightBoundary))
        return;
    numeric->UseNumericBoundaries = true;
    BoundariesAnimator& anim = *_boundsAnim;
    // The animator takes limits, flags and timing through its fields, so they are filled before
    // GetAnimsCount and Transition are called.
    anim.TopBoundary = _targetTopBoundary;
    anim.BottomBoundary = _targetBottomBoundary;
    anim.LeftBoundary = _targetLeftBoundary;
    anim.RightBoundary = _targetRightBoundary;
    anim.UseTopBoundary = UseTopBoundary;
    anim.UseBottomBoundary = UseBottomBoundary;
    anim.UseLeftBoundary = UseLeftBoundary;
    anim.UseRightBoundary = UseRightBoundary;
    anim.TransitionDuration = TransitionDuration;
    anim.TransitionEaseType = TransitionEaseType;
    if (ChangeZoom && TargetZoom != 0 && _initialCamSize / TargetZoom != camera->HalfHeight())
        camera->UpdateScreenSize(_initialCamSize / TargetZoom, camera->instantMovment ? 0.f : ZoomSmoothness,
                                 TransitionEaseType, false);
    if (ChangeOffset) camera->OverallOffset = newOffset;
    if (anim.GetAnimsCount() > 1) {
        // The handle sits on the shared component, so a zone can stop the move that another zone
        // began instead of running beside it.
        if (numeric->MoveCameraToTargetRoutine) numeric->StopRoutine(numeric->MoveCameraToTargetRoutine);
        numeric->MoveCameraToTargetRoutine.Clear();
        if (!camera->instantMovment) numeric->MoveCameraToTargetRoutine = StartRoutine(MoveCamera());
    }
    anim.Transition(forceMove || camera->instantMovment);
}

engine::Routine PelvornTriggerBoundaries::MoveCamera() {
    Pelvorn* camera = pelvorn.get();
    if (!camera) co_return;
    const engine::Vector3 start = camera->LocalPosition();
    const float initialH = axis.H(start), initialV = axis.V(start);
    _newPos = start;
    _transitioning = true;
    float t = 0;
    while (true) {
        // Camera and component are looked up again after each wait, as either may be gone by then.
        camera = pelvorn.get();
        PelvornNumericBoundaries* numeric = NumericBoundaries.get();
        if (!camera || !numeric) break;
        // With a duration of 1 and steps of 0.25, t climbs to 1 and the loop ends at 1.25; a
        // duration of zero gives 2 and ends on the first pass.
        t = TransitionDuration > 0 ? t + engine::Time::deltaTime() / TransitionDuration : 2.f;
        const engine::Vector2 smoothed = camera->CameraTargetPositionSmoothed();
        const float u = t < 1 ? t : 1.f;
        // The start is fixed but the end is read anew each step, so the ease still meets a follow
        // point that keeps moving.
        engine::Vector2 p{Utils::EaseFromTo(initialH, smoothed.x, u, TransitionEaseType),
                          Utils::EaseFromTo(initialV, smoothed.y, u, TransitionEaseType)};
        p = numeric->Clamp(p, camera->ScreenSizeInWorldCoordinates());
        _newPos = axis.VectorHVD(p.x, p.y, camera->CameraDepthPos());
        if (t > 1) break;
        if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
        else co_await engine::WaitForNextFrame{};
    }
    if (PelvornNumericBoundaries* numeric = NumericBoundaries.get()) numeric->MoveCameraToTargetRoutine.Clear();
    // Both breaks lead here, the one for a lost camera too, so OverridePosition does not stay
    // stuck on _newPos.
    _transitioning = false;
}

void PelvornTriggerBoundaries::RestoreFromSave(const std::string& savedData) {
    BaseTrigger::RestoreFromSave(savedData);
    if (_insideTrigger) SetBoundaries();
}

engine::Vector3 PelvornTriggerBoundaries::OverridePosition(float, engine::Vector3 position) {
    return _transitioning && enabled() ? _newPos : position;
}

}  // namespace tavlin
