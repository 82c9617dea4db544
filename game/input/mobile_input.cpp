/*
 * Runs the touch layer: it feeds virtual key codes and gesture states to the keyboard path. Each
 * Update is one touch step, which drops the one-step keys of the previous step, applies what was
 * queued since, and then reads the fingers or the pointer. Calls that arrive between steps are
 * queued, so their effect lasts from one step to the next like that of a gesture. Codes held by
 * buttons sit in a separate list until they are released.
 */
#include "game/input/mobile_input.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input_frame.h"
#include "engine/input/key_code.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_joystick.h"

namespace tavlin {

namespace {
// The engine's sleep settings: follow the system, or never dim.
constexpr int kSystemSleepSetting = -2;
constexpr int kNeverSleep = -1;
constexpr size_t kKeyListCapacity = 32;
constexpr size_t kFingerCapacity = 2 * engine::kMaxTouches;

bool ListHas(const std::vector<int>& list, int keyCode) {
    return std::find(list.begin(), list.end(), keyCode) != list.end();
}
}  // namespace

// --- Lifecycle ----------------------------------------------------------------------------------

void MobileInput::Awake() {
    // The static initializer runs once per process, so the hook is added once however many layers
    // wake up.
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("MobileInput", [] { instance_ = nullptr; });
        return true;
    }();
    (void)resetHookAdded;

    // A layer already exists, so this one removes itself and never claims instance_; Start and
    // Update test for the same case, as they may still run on it.
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // Room for the busiest frame up front, so the touch step never allocates.
    keysActive.reserve(kKeyListCapacity);
    keysActiveDynamic.reserve(kKeyListCapacity);
    fingerTouches.reserve(kFingerCapacity);
    pending_.reserve(kMaxPending);
}

void MobileInput::Start() {
    if (Instance() != this) return;
    // Tells OnDestroy that the subscriptions below were made; a second layer never gets here and
    // so has nothing to undo.
    started_ = true;
    activeMobileGameKeys.Clear();
    if (MobileJoystick* stick = mobileJoystick.get()) {
        // Remembered apart from mobileJoystick, so that the token goes back to the stick that
        // issued it even if the field has been changed since.
        subscribedJoystick_ = stick;
        joystickToken_ = stick->InputAxisEvent.Subscribe([this](InputDirection d) { OnSwipe(d, true); });
    }
    for (size_t i = 0; i < inputKeyButtons.size(); ++i) {
        engine::EventTrigger* trigger = inputKeyButtons[i].button.get();
        if (!trigger) continue;
        // The listeners capture the index by value, not a reference to the entry, which would
        // dangle if the vector reallocated.
        int index = static_cast<int>(i);
        trigger->On(engine::EventTriggerType::PointerDown).AddListener([this, index](engine::BaseEventData&) {
            PressKeyButton(index);
        });
        trigger->On(engine::EventTriggerType::PointerUp).AddListener([this, index](engine::BaseEventData&) {
            ReleaseKeyButton(index);
        });
        // A finger that slides off the button must let go of the key too, or it would stay held.
        // ReleaseKeyButton can therefore run twice for one press.
        trigger->On(engine::EventTriggerType::PointerExit).AddListener([this, index](engine::BaseEventData&) {
            ReleaseKeyButton(index);
        });
    }
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
    _availableButtons.clear();
    _previousButtons.clear();
    _availableButtons.reserve(temporaryButtons.size() + 1);
    _previousButtons.reserve(temporaryButtons.size() + 1);
    SetMenuScreen();
    engine::Application::SetSleepTimeout(kSystemSleepSetting);
    _gameKeyTypesCount = kGameKeyTypesCount;
}

void MobileInput::OnDestroy() {
    if (!started_) return;
    if (MobileJoystick* stick = subscribedJoystick_.get()) stick->InputAxisEvent.Unsubscribe(joystickToken_);
    engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
}

void MobileInput::OnSceneLoaded(const engine::Scene& scene) {
    // The finger records are reset at the start of the next touch step, so that the UP states
    // the reset makes live from one touch step to the next like every other.
    resetTouchesPending_ = true;
    // Build index 0 is treated as the menu: there the screen may sleep as the system decides, in
    // every other scene it stays on.
    bool menu = scene.buildIndex == 0;
    engine::Application::SetSleepTimeout(menu ? kSystemSleepSetting : kNeverSleep);
    if (menu) SetMenuScreen();
}

// --- The touch step -----------------------------------------------------------------------------

void MobileInput::Update() {
    if (Instance() != this) return;  // a second layer, going away
    // While this is set, OneTimeAdd and SetHoldObjectTouchStatus act at once instead of queueing.
    inTouchStep_ = true;
    SyncCanvasVisibility();
    // Swipe arrows are held for one step: released here, pressed again by the stick below.
    for (InputDirection d : {InputDirection::Down, InputDirection::Left, InputDirection::Right, InputDirection::Up})
        OnSwipe(d, false);
    // Has to come before ApplyPending, which refills this list; the other way round, queued
    // one-step keys would be wiped before a poll could see them.
    keysActiveDynamic.clear();
    RemoveHeld(engine::ToInt(engine::KeyCode::Escape));
    // Also before ApplyPending: otherwise an UP made from the queue would be removed in the same
    // step.
    activeMobileGameKeys.BeginStep();
    ApplyPending();
    if (resetTouchesPending_) ResetTouches();
    if (engine::Application::isMobilePlatform())
        HandleFingers();
    else
        HandlePointer();
    inTouchStep_ = false;
}

void MobileInput::SyncCanvasVisibility() {
    engine::GameObject* touchCanvas = canvas.get();
    InputManager* manager = ReadinessGate::inputManager();
    if (!touchCanvas || !manager) return;
    // Compared first, so SetActive is called only on a real change. Without a manager the canvas
    // stays as it is.
    if (touchCanvas->activeSelf() != manager->isUsingMobile) touchCanvas->SetActive(manager->isUsingMobile);
}

void MobileInput::ApplyPending() {
    // Entries apply in the order they were queued: a hold-object press and release between two
    // steps ends as UP. This must run inside the touch step, because SetHoldObjectTouchStatus
    // would otherwise push onto pending_ while this loop walks it.
    for (const Pending& p : pending_) {
        switch (p.kind) {
            case Pending::Kind::OneStepKey: keysActiveDynamic.push_back(p.value); break;
            case Pending::Kind::HoldObject: SetHoldObjectTouchStatus(p.value != 0); break;
        }
    }
    pending_.clear();
}

void MobileInput::Enqueue(Pending pending) {
    // Nothing steps the layer while its object is inactive; keep the queue bounded meanwhile.
    if (pending_.size() >= kMaxPending) return;
    // When the queue is full the newest request is dropped, so pending_ never outgrows the room
    // reserved in Awake.
    pending_.push_back(pending);
}

// --- Virtual keys -------------------------------------------------------------------------------

bool MobileInput::Contains(int keyCode) const {
    return ListHas(keysActiveDynamic, keyCode) || ListHas(keysActive, keyCode);
}

bool MobileInput::CheckStatus(GameKeyTypes gameKey, MobileGameKeyStatus status) const {
    return activeMobileGameKeys.Is(gameKey, status);
}

void MobileInput::OneTimeAdd(int keyCode) {
    if (inTouchStep_)
        keysActiveDynamic.push_back(keyCode);
    else
        Enqueue({Pending::Kind::OneStepKey, keyCode});
}

// A code present in both lists counts twice, as does a one-step key added twice.
int MobileInput::Count() const { return static_cast<int>(keysActive.size() + keysActiveDynamic.size()); }

// Covers virtual key codes and the queue only; the gesture states in activeMobileGameKeys stay.
void MobileInput::Clear() {
    keysActive.clear();
    keysActiveDynamic.clear();
    pending_.clear();
}

// Holds each code once, so a single RemoveHeld ends it even if two buttons pressed the same code.
void MobileInput::AddHeld(int keyCode) {
    if (!ListHas(keysActive, keyCode)) keysActive.push_back(keyCode);
}

void MobileInput::RemoveHeld(int keyCode) {
    auto it = std::find(keysActive.begin(), keysActive.end(), keyCode);
    if (it != keysActive.end()) keysActive.erase(it);
}

void MobileInput::SetHoldObjectTouchStatus(bool status) {
    if (!inTouchStep_) {
        Enqueue({Pending::Kind::HoldObject, status ? 1 : 0});
        return;
    }
    // Repeating true in later steps moves the state from DOWN to HOLD, while false on an absent
    // key changes nothing.
    if (status)
        activeMobileGameKeys.Hold(GameKeyTypes::HoldObjectTouch);
    else
        activeMobileGameKeys.Release(GameKeyTypes::HoldObjectTouch);
}

void MobileInput::PressKeyCode(int keyCode) {
    // Escape is a one-step key however long the button is held: the pause key must see it once.
    if (keyCode == engine::ToInt(engine::KeyCode::Escape)) {
        OneTimeAdd(keyCode);
        return;
    }
    AddHeld(keyCode);
}

void MobileInput::ReleaseKeyCode(int keyCode) { RemoveHeld(keyCode); }

// --- Screen -------------------------------------------------------------------------------------

bool MobileInput::TouchInArea(engine::Vector2 position) const {
    // The areas are cut out of the screen: a point inside an active one gives false, and a point
    // that none covers gives true, as does an empty list. Inactive areas are ignored.
    for (const auto& area : touchAreas) {
        const engine::Transform* rect = area.get();
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        if (engine::RectangleContainsScreenPoint(rect, position)) return false;
    }
    return true;
}

void MobileInput::UpdateSleepTimeout(bool state) {
    // True hands the timeout back to the system; false keeps the screen on.
    engine::Application::SetSleepTimeout(state ? kSystemSleepSetting : kNeverSleep);
}

engine::Rect MobileInput::GetScreenCoordinates(const engine::Transform* uiElement, const engine::Transform* canvas) {
    if (!uiElement || !canvas) return {};
    float canvasWidth = engine::RectWidth(canvas);
    float canvasHeight = engine::RectHeight(canvas);
    // Guards the divisions below; an unusable canvas gives an empty rectangle.
    if (canvasWidth <= 0 || canvasHeight <= 0) return {};
    // Pixels per canvas unit: an 800 by 600 canvas on a 1600 by 1200 screen gives 2 for both, so
    // an element at (100, 50) sized 200 by 40 becomes (200, 100) sized 400 by 80.
    float fx = static_cast<float>(engine::Application::screenWidth()) / canvasWidth;
    float fy = static_cast<float>(engine::Application::screenHeight()) / canvasHeight;
    engine::Vector3 p = uiElement->position();
    return {p.x * fx, p.y * fy, engine::RectWidth(uiElement) * fx, engine::RectHeight(uiElement) * fy};
}

bool MobileInput::IsUsingMobile() const {
    InputManager* manager = ReadinessGate::inputManager();
    // False while no input manager is available yet.
    return manager && manager->isUsingMobile;
}

}  // namespace tavlin
