/*
 * Keeps the interface's input modules in step with the device in use. Awake claims the single
 * instance, Start launches a wait for the input manager, and once that exists the modules are set
 * and a subscription repeats this on each device change. Every recalculation ends by starting a
 * coroutine that puts the selection back after the switch.
 */
#include "game/input/event_system_manager.h"

#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"

namespace tavlin {
namespace {

void SetOn(const engine::Ref<TavlinInputModule>& module, bool on) {
    if (TavlinInputModule* m = module.get()) m->SetEnabled(on);
}

}  // namespace

void EventSystemManager::Awake() {
    // The static initialiser adds the hook once, however many copies wake. The hook empties
    // instance_ so that a later Awake can claim it.
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("EventSystemManager", [] { instance_ = nullptr; });
        return true;
    }();
    (void)resetHookAdded;

    if (eventSystemManager()) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void EventSystemManager::Start() {
    // Keeps a duplicate from starting its own wait and subscribing a second time.
    if (eventSystemManager() != this) return;
    StartRoutine(WaitForInputManager());
}

engine::Routine EventSystemManager::WaitForInputManager() {
    auto input = [] { return ReadinessGate::inputManager(); };
    while (!input()) co_await engine::WaitForNextFrame{};
    // The event reports only later changes, so the device already in use has to be applied here.
    RecalculateInput();
    subscribedTo_ = input();
    subscription_ = subscribedTo_->OnInputDeviceChanged.Subscribe([this] { RecalculateInput(); });
}

void EventSystemManager::OnDestroy() {
    // The reference is empty when the wait never finished, as in a duplicate, or when the input
    // manager went first; there is then nothing to unsubscribe from.
    if (InputManager* input = subscribedTo_.get()) input->OnInputDeviceChanged.Unsubscribe(subscription_);
}

void EventSystemManager::RecalculateInput() {
    InputManager* input = ReadinessGate::inputManager();
    if (!input) return;
    if (input->isUsingKeyboard) {
        SetOn(keyboardInputModule, true);
        SetOn(xboxInputModule, false);
        SetOn(psInputModule, false);
    } else {
        switch (input->JoystickTypeNow()) {
            case JoystickType::XBOX:
                SetOn(xboxInputModule, true);
                SetOn(psInputModule, false);
                break;
            case JoystickType::PS:
                SetOn(psInputModule, true);
                SetOn(xboxInputModule, false);
                break;
            default: break;
        }
        SetOn(keyboardInputModule, false);
    }
    StartRoutine(ReselectAfterSwitch());
}

engine::Routine EventSystemManager::ReselectAfterSwitch() {
    // The newly enabled module starts on the element selected before the switch.
    engine::EventSystem* events = engine::EventSystem::current();
    // Held as a Ref because the element may be destroyed during the waits. The selection is read
    // before them and set after them, so a change the switch makes to it in between is overridden.
    engine::Ref<engine::GameObject> selected = events ? events->currentSelectedGameObject() : nullptr;
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    engine::GameObject* element = selected.get();
    // Fetched again because the current event system may have changed or gone during the waits.
    events = engine::EventSystem::current();
    if (!element || !events) co_return;
    events->SetSelectedGameObject(element);
    if (auto* selectable = element->GetComponent<engine::Selectable>()) selectable->Select();
}

}  // namespace tavlin
