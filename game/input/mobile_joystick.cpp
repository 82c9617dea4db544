/*
 * Turns finger samples into direction events. SetPointerRootPosition must open a finger's record
 * before UpdatePointer can steer with it, and ResetPointer closes it; records are matched by id in
 * touchPointers. UpdatePointer works from the finger's displacement, while HandlePointerDirection
 * compares the knob's own offset with pointerRadius, which Start derives from the canvas; both
 * raise InputAxisEvent.
 */
#include "game/input/mobile_joystick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_frame.h"
#include "game/input/mobile_input.h"

namespace tavlin {

namespace {
constexpr float kPointerRadiusOfHeight = 0.125f;

// True when the new sample moves back towards the anchor or past it. Anchor 100, last 220, now 160
// gives true; with last equal to the anchor there is no side to turn back from, so it is false.
bool Reversed(float anchor, float last, float now) {
    return (last > anchor && now < last) || (last < anchor && now > last);
}
}  // namespace

void MobileJoystick::Awake() {
    touchPointers.clear();
    touchPointers.reserve(2 * engine::kMaxTouches);
}

void MobileJoystick::Start() {
    if (engine::CanvasScaler* scaler = canvasScaler.get())
        pointerRadius = kPointerRadiusOfHeight * scaler->referenceResolution.y;
    if (engine::EventTrigger* trigger = eventTrigger.get()) {
        trigger->On(engine::EventTriggerType::PointerEnter).AddListener([this](engine::BaseEventData&) {
            touchInArea = true;
        });
        trigger->On(engine::EventTriggerType::PointerExit).AddListener([this](engine::BaseEventData&) {
            touchInArea = false;
        });
    }
}

MobileJoystick::TouchPointer* MobileJoystick::Find(int id) {
    auto it = std::find_if(touchPointers.begin(), touchPointers.end(), [id](const TouchPointer& p) { return p.id == id; });
    return it == touchPointers.end() ? nullptr : &*it;
}

// Searches by id on each call instead of keeping a pointer, because adding or erasing records can
// move the vector's elements.
const MobileJoystick::TouchPointer* MobileJoystick::currentPointer() const {
    if (!hasCurrentPointer_) return nullptr;
    auto it = std::find_if(touchPointers.begin(), touchPointers.end(),
                           [this](const TouchPointer& p) { return p.id == currentPointerId_; });
    return it == touchPointers.end() ? nullptr : &*it;
}

void MobileJoystick::SetPointerRootPosition(engine::Vector2 touchPosition, int id) {
    if (engine::Transform* base = pointerRoot.get()) {
        engine::Vector2 size = base->sizeDelta();
        base->SetAnchoredPosition({touchPosition.x - size.x * 0.5f, touchPosition.y - size.y * 0.5f});
    }
    std::erase_if(touchPointers, [id](const TouchPointer& p) { return p.id == id; });
    engine::Vector3 at(touchPosition);
    touchPointers.push_back({id, at, at, at});
}

void MobileJoystick::UpdatePointer(engine::Vector2 currentPosition, int id) {
    TouchPointer* p = Find(id);
    hasCurrentPointer_ = p != nullptr;
    currentPointerId_ = id;
    if (!p) return;
    engine::Vector3 at(currentPosition);
    p->currentPosition = at;
    // previousPosition advances only past the threshold, so slow movement adds up over several
    // calls instead of being lost.
    if (std::abs(at.x - p->previousPosition.x) > minDelta || std::abs(at.y - p->previousPosition.y) > minDelta) {
        if (Reversed(p->startPosition.y, p->previousPosition.y, at.y)) p->startPosition.y = at.y;
        if (Reversed(p->startPosition.x, p->previousPosition.x, at.x)) p->startPosition.x = at.x;
        p->previousPosition = at;
    }
    // Measured after re-anchoring, so an axis that has just reversed reads 0 and raises nothing in
    // this step. With x still, y anchor 100, last 220 and now 160, the anchor becomes 160; a next
    // sample at 100 gives -60, hence Down at minDelta 50.
    deltaMove = at - p->startPosition;
    float a = std::abs(deltaMove.y);
    float b = std::abs(deltaMove.x);
    MobileInput* layer = MobileInput::Instance();
    bool multi = layer && layer->IsMultiDirection;
    // Both dominance tests are strict, so an exact diagonal raises nothing unless several
    // directions are allowed.
    if (a > minDelta && (a > b || multi)) InputAxisEvent.Raise(deltaMove.y > 0 ? InputDirection::Up : InputDirection::Down);
    if (b > minDelta && (b > a || multi))
        InputAxisEvent.Raise(deltaMove.x > 0 ? InputDirection::Right : InputDirection::Left);
}

void MobileJoystick::ResetPointer(int id) {
    if (engine::Transform* knob = pointer.get())
        knob->SetAnchoredPosition({0, 0});
    auto it = std::find_if(touchPointers.begin(), touchPointers.end(), [id](const TouchPointer& p) { return p.id == id; });
    if (it != touchPointers.end()) touchPointers.erase(it);
}

void MobileJoystick::HandlePointerDirection() {
    engine::Transform* knob = pointer.get();
    if (!knob) return;
    engine::Vector2 at = knob->anchoredPosition();
    float x = std::abs(at.x);
    float y = std::abs(at.y);
    float larger = std::max(x, y);
    // With radius 135 the centre zone ends at 67.5; a knob at (80, -90) lies outside it and gives
    // Down, while equal offsets fall to the horizontal branch.
    if (larger <= pointerRadius * 0.5f)
        InputAxisEvent.Raise(InputDirection::Center);
    else if (y > x)
        InputAxisEvent.Raise(at.y > 0 ? InputDirection::Up : InputDirection::Down);
    else
        InputAxisEvent.Raise(at.x > 0 ? InputDirection::Right : InputDirection::Left);
}

engine::Vector3 MobileJoystick::GetConstrainedPosition(engine::Vector3 midPoint, engine::Vector3 endPoint) const {
    engine::Vector3 d = endPoint - midPoint;
    // Returning here also keeps a zero-length vector from being normalised. Farther out, an offset
    // of (180, 240) with radius 135 becomes (81, 108).
    if (d.magnitude() <= 1) return endPoint;
    engine::Vector3 constrained = midPoint + d.normalized() * pointerRadius;
    engine::Log::Error("Constrained pointer position (" + std::to_string(constrained.x) + ", " +
                       std::to_string(constrained.y) + ", " + std::to_string(constrained.z) + ")");
    return constrained;
}

}  // namespace tavlin
