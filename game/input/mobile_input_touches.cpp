// The touch layer's fingers and the mouse standing in for one: taps, holds, double taps,
// swipes and the touchable objects under a finger.
#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/event_system.h"
#include "game/input/mobile_input.h"
#include "game/input/mobile_joystick.h"
#include "game/input/touch_object_dispatch.h"

namespace tavlin {

namespace {
// A canceled touch takes the same path as a lifted one, so its stick pointer and hold are given
// back in EndFinger.
bool Ends(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

// Returns 0 for a direction without a key, which OnSwipe takes as nothing to do.
int ArrowKey(InputDirection direction) {
    switch (direction) {
        case InputDirection::Up: return engine::ToInt(engine::KeyCode::UpArrow);
        case InputDirection::Down: return engine::ToInt(engine::KeyCode::DownArrow);
        case InputDirection::Left: return engine::ToInt(engine::KeyCode::LeftArrow);
        case InputDirection::Right: return engine::ToInt(engine::KeyCode::RightArrow);
        case InputDirection::Center: break;
    }
    return 0;
}

engine::Vector2 MousePosition() {
    engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}
}  // namespace

// --- Fingers ------------------------------------------------------------------------------------

void MobileInput::HandleFingers() {
    SyncFingerList();
    // Every record is handled, also after one has started in this step: two fingers that come
    // down together both start.
    for (FingerTouch& finger : fingerTouches) {
        // A started finger reported as beginning again lifted while the layer was not looking.
        if (finger.touchStarted && finger.touch.phase == engine::TouchPhase::Began) AbandonFinger(finger);
        // Tested again after the abandon above, which clears touchStarted: a finger that lifted
        // and came down unseen is closed and started anew in the same step.
        if (!finger.touchStarted) {
            if (finger.touch.phase == engine::TouchPhase::Began && TouchInArea(finger.touch.position))
                StartFinger(finger);
            // A touch that began outside the play area, or that the layer never saw begin,
            // makes nothing until it is lifted and put down again.
            continue;
        }
        if (Ends(finger.touch.phase))
            EndFinger(finger);
        else
            StepFinger(finger);
    }
}

// Matches this step's reports to the records by finger id: known fingers are refreshed, new ones
// added, and unreported ones abandoned and then erased. HandleFingers needs this done first,
// because it reads each record's phase and position.
void MobileInput::SyncFingerList() {
    for (FingerTouch& finger : fingerTouches) finger.seenThisStep = false;
    int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        auto it = std::find_if(fingerTouches.begin(), fingerTouches.end(),
                               [&](const FingerTouch& f) { return f.id == touch.fingerId; });
        if (it == fingerTouches.end()) {
            // The capacity is the limit, so push_back never moves the records. A finger beyond it
            // is left out of this step and looked at again in the next.
            if (fingerTouches.size() >= fingerTouches.capacity()) continue;  // more fingers than a screen has
            FingerTouch fresh;
            fresh.id = touch.fingerId;
            fresh.touch = touch;
            fresh.seenThisStep = true;
            fingerTouches.push_back(fresh);
        } else if (!it->seenThisStep) {  // a second report of one finger: the first counts
            it->touch = touch;
            it->seenThisStep = true;
        }
    }
    // A finger gone without an end report (the layer did not step that frame) still gives
    // back its stick pointer and its hold.
    for (FingerTouch& finger : fingerTouches)
        if (!finger.seenThisStep && finger.touchStarted) AbandonFinger(finger);
    // Erasing must come after the abandon loop; a record erased while started would leave its
    // stick pointer and the shared hold behind.
    std::erase_if(fingerTouches, [](const FingerTouch& f) { return !f.seenThisStep; });
}

// Closes a finger without the effects of a lift: no tap, no double tap and no Up for touchable
// objects.
void MobileInput::AbandonFinger(FingerTouch& finger) {
    if (MobileJoystick* stick = mobileJoystick.get()) stick->ResetPointer(finger.id);
    ResetFinger(finger);
}

void MobileInput::StartFinger(FingerTouch& finger) {
    engine::Vector2 at = finger.touch.position;
    if (MobileJoystick* stick = mobileJoystick.get()) stick->SetPointerRootPosition(at, finger.id);
    finger.touchStarted = true;
    // Later steps measure movement from this point. With holdDifference 25 and a start at (100,
    // 100), a finger at (120, 110) is about 22.4 away and counts as still; at (120, 115) it is
    // exactly 25 away and does not.
    finger.startPosition = at;
    TouchObjects(at, TouchObjectPhase::Down);
    activeMobileGameKeys.Press(GameKeyTypes::Tap);
}

// Runs two clocks. tapTime grows on every step and decides whether the lift may still be a tap;
// holdTime drives the hold and the long hold and normally grows only while the finger is still.
void MobileInput::StepFinger(FingerTouch& finger) {
    float dt = engine::Time::deltaTime();
    engine::Vector2 at = finger.touch.position;
    finger.tapTime += dt;
    bool still = engine::Vector2::Distance(at, finger.startPosition) < holdDifference;
    if (still) TouchObjects(at, TouchObjectPhase::Hold);
    // Moving away pauses holdTime rather than clearing it. Once a hold is on, from this finger or
    // another, it keeps growing during movement too, so a moving finger can still reach the long
    // hold.
    if (still || isInputHold || finger.isLongHold) finger.holdTime += dt;
    // With holdTimeRequire 0.25 and steps of 0.1 s, the third still step reaches 0.3 and turns the
    // hold on. It is repeated on later steps until this finger's long hold is set.
    if (finger.holdTime >= holdTimeRequire && !finger.isLongHold) HoldOn();
    if (finger.holdTime >= holdLongTimeRequire) {
        isInputLongHold = true;
        finger.isLongHold = true;
    }
    if (finger.tapTime >= MinHoldTimeForTap) {
        finger.isHold = true;
        activeMobileGameKeys.Press(GameKeyTypes::Tap);
    }
    if (MobileJoystick* stick = mobileJoystick.get()) stick->UpdatePointer(at, finger.id);
}

void MobileInput::EndFinger(FingerTouch& finger) {
    engine::Vector2 at = finger.touch.position;
    // Double taps and the Up for touchable objects need a lift inside the play area and near the
    // start, so a swipe gives neither.
    if (TouchInArea(at) && engine::Vector2::Distance(at, finger.startPosition) < holdDifference) {
        CountDoubleTap();
        TouchObjects(at, TouchObjectPhase::Up);
    }
    // Only this finger's stick pointer: another finger may be steering.
    if (MobileJoystick* stick = mobileJoystick.get()) stick->ResetPointer(finger.id);
    // Has to run before ResetFinger, which clears isHold. A finger down for MinHoldTimeForTap or
    // longer, or one over the UI, makes no tap action.
    if (!finger.isHold && !PointerOverUi(finger.id)) TapAction(at);
    activeMobileGameKeys.Release(GameKeyTypes::Tap);
    ResetFinger(finger);
}

void MobileInput::ResetFinger(FingerTouch& finger) {
    finger.startPosition = {};
    // Cleared before the hold checks, while holdTime is zeroed only after them. If two holding
    // fingers vanish together, the first still sees the second and keeps the hold; the second
    // finds no started finger and ends it.
    finger.touchStarted = false;
    finger.isHold = false;
    // The hold and the long hold are shared by all fingers: they end with the last one.
    if (finger.holdTime >= holdTimeRequire && !AnotherFingerHolds(finger)) HoldOff();
    if (finger.holdTime >= holdLongTimeRequire && finger.isLongHold) {
        if (!AnotherFingerLongHolds(finger)) isInputLongHold = false;
        finger.isLongHold = false;
    }
    finger.holdTime = 0;
    finger.tapTime = 0;
}

bool MobileInput::AnotherFingerHolds(const FingerTouch& except) const {
    return std::any_of(fingerTouches.begin(), fingerTouches.end(), [&](const FingerTouch& f) {
        return &f != &except && f.touchStarted && f.holdTime >= holdTimeRequire;
    });
}

bool MobileInput::AnotherFingerLongHolds(const FingerTouch& except) const {
    return std::any_of(fingerTouches.begin(), fingerTouches.end(),
                       [&](const FingerTouch& f) { return &f != &except && f.touchStarted && f.isLongHold; });
}

// --- The mouse as finger 0 ----------------------------------------------------------------------

void MobileInput::HandlePointer() {
    engine::Vector2 at = MousePosition();
    if (!pointer_.touchStarted) {
        if (engine::Input::GetMouseButtonDown(0) && TouchInArea(at)) {
            if (MobileJoystick* stick = mobileJoystick.get()) stick->SetPointerRootPosition(at, 0);
            pointer_.touchStarted = true;
            pointer_.startPosition = at;
            TouchObjects(at, TouchObjectPhase::Down);
            activeMobileGameKeys.Press(GameKeyTypes::Tap);
        }
        return;
    }
    // Taken before the button checks because both the holding and the release branch use it.
    bool still = engine::Vector2::Distance(at, pointer_.startPosition) < holdDifference;
    if (engine::Input::GetMouseButton(0)) {
        float dt = engine::Time::deltaTime();
        pointer_.holdTapTime += dt;
        if (still) {
            pointer_.holdTime += dt;
            TouchObjects(at, TouchObjectPhase::Hold);
        }
        if (pointer_.holdTapTime >= MinHoldTimeForTap) activeMobileGameKeys.Press(GameKeyTypes::Tap);
        if (pointer_.holdTime >= holdTimeRequire) HoldOn();
        if (pointer_.holdTime >= holdLongTimeRequire) isInputLongHold = true;
        if (MobileJoystick* stick = mobileJoystick.get()) stick->UpdatePointer(at, 0);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (TouchInArea(at) && still) {
            CountDoubleTap();
            TouchObjects(at, TouchObjectPhase::Up);
        }
        // Must precede ResetPointerPress, which can clear isInputHold. The UI is asked about
        // pointer -1, although the stick knows this press as pointer 0.
        if (!isInputHold && !PointerOverUi(-1)) TapAction(at);
        activeMobileGameKeys.Release(GameKeyTypes::Tap);
        ResetPointerPress();
    }
}

// The thresholds are compared before holdTime is zeroed; the other way round, the hold and the
// long hold would never be switched off.
void MobileInput::ResetPointerPress() {
    pointer_.startPosition = {};
    pointer_.touchStarted = false;
    if (pointer_.holdTime >= holdTimeRequire) HoldOff();
    if (pointer_.holdTime >= holdLongTimeRequire) isInputLongHold = false;
    pointer_.holdTime = 0;
    pointer_.holdTapTime = 0;
    if (MobileJoystick* stick = mobileJoystick.get()) stick->ResetPointer(0);
}

// Forgets the touches in progress without any tap. The platform decides which records are cleared:
// fingers on a mobile one, the mouse press elsewhere.
void MobileInput::ResetTouches() {
    resetTouchesPending_ = false;
    bool anyStarted = pointer_.touchStarted;
    if (engine::Application::isMobilePlatform()) {
        // The records stay: a finger still on the screen is not tracked again until it lifts.
        for (FingerTouch& finger : fingerTouches) {
            // Noted before AbandonFinger clears touchStarted, since the Tap release at the end
            // depends on it.
            anyStarted = anyStarted || finger.touchStarted;
            if (finger.touchStarted)
                AbandonFinger(finger);
            else
                ResetFinger(finger);
        }
    } else {
        ResetPointerPress();
    }
    // The forgotten touches will never end here, so their Tap must not stay pressed.
    if (anyStarted) activeMobileGameKeys.Release(GameKeyTypes::Tap);
}

// --- Gestures -----------------------------------------------------------------------------------

void MobileInput::HoldOn() {
    isInputHold = true;
    activeMobileGameKeys.Hold(GameKeyTypes::HoldTouch);
}

void MobileInput::HoldOff() {
    isInputHold = false;
    activeMobileGameKeys.Release(GameKeyTypes::HoldTouch);
}

void MobileInput::TapAction(engine::Vector2 position) {
    lastTapPosition = position;
    activeMobileGameKeys.AddUp(GameKeyTypes::TapMobileAction);
}

// Unscaled time keeps the tap spacing independent of the game's time scale.
void MobileInput::CountDoubleTap() {
    if (doubleTap_.CountTap(engine::Time::unscaledTime())) keysActiveDynamic.push_back(_doubleTapKeycode);
}

// The arrow key is held or released at once, but the announcement is throttled: OnKeyDownEvent is
// raised again only after the direction has been unpressed for longer than _timeBeforeResetSwipe.
void MobileInput::OnSwipe(InputDirection direction, bool pressed) {
    int key = ArrowKey(direction);
    // Also keeps Center from being used as an index: swipes_ has four entries, one for each arrow
    // direction.
    if (key == 0) return;
    Swipe& swipe = swipes_[static_cast<size_t>(direction)];
    if (pressed) {
        if (!swipe.started) {
            swipe.started = true;
            swipe.finishedTime = 0;
            OnKeyDownEvent.Raise(key);
        }
        AddHeld(key);
        return;
    }
    RemoveHeld(key);
    if (swipe.started) {
        // Compared before the step's time is added. With a limit of 0.1 and steps of 0.04 s, the
        // sum is 0.12 after three released steps, and the fourth one ends the swipe. A press
        // before that counts as the same swipe and raises nothing.
        if (swipe.finishedTime > _timeBeforeResetSwipe) swipe.started = false;
        swipe.finishedTime += engine::Time::deltaTime();
    }
}

void MobileInput::TouchObjects(engine::Vector2 position, TouchObjectPhase phase) const {
    SendTouchToObjects(position, phase);
}

// Without an event system no pointer is over the UI, so taps go through.
bool MobileInput::PointerOverUi(int pointerId) const {
    engine::EventSystem* es = engine::EventSystem::current();
    return es && es->IsPointerOverGameObject(pointerId);
}

}  // namespace tavlin
