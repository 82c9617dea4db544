/*
 * Turns the mouse or the first touch into press and release calls on the object under the pointer.
 * Update reads the input, asks the installed picker what lies at that world point and passes the
 * first hit to Deliver, which reaches the components through CallAll. The pressed object is kept
 * between frames in the shared State, so a release finds it even after the pointer has moved away.
 */
#include "engine/ui/collider_pointer.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/core/call_guard.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

struct State {
    ColliderPointer::Picker picker;
    Ref<GameObject> pressed;
    std::vector<Component*> hits;
    std::vector<Ref<Component>> targets;
};

State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A reset drops the pressed object but keeps the picker.
        Engine::AddResetHook("ui.collider_pointer", [] { s.pressed = nullptr; });
    }
    return s;
}

template <class F>
void CallAll(GameObject* object, F&& f) {
    auto& targets = S().targets;
    targets.clear();
    // Refs are taken before the first call, since a callback may add or destroy components and
    // upset a walk over the live list.
    for (auto& c : object->components()) targets.emplace_back(c.get());
    for (size_t i = 0; i < targets.size(); ++i) {
        Component* c = targets[i].get();
        if (!c || c->IsDestroyPending()) continue;
        if (c->isBehaviour() && !c->isActiveAndEnabled()) continue;
        GuardedCall([&] { f(*c); });
    }
}

}  // namespace

void ColliderPointer::SetPicker(Picker picker) {
    S().picker = std::move(picker);
    InstallUiInput();
}

bool ColliderPointer::hasPicker() { return static_cast<bool>(S().picker); }

void ColliderPointer::Reset() { S().pressed = nullptr; }

void ColliderPointer::Deliver(Component* under, bool pressed, bool released) {
    auto& s = S();
    GameObject* over = under ? under->gameObject() : nullptr;
    // The press goes first, so a mouse click that starts and ends in one frame still gets its
    // down, up and as-button calls.
    if (pressed) {
        s.pressed = over;
        if (over) CallAll(over, [](Component& c) { c.OnMouseDown(); });
    }
    if (released) {
        GameObject* target = s.pressed.get();
        s.pressed = nullptr;
        if (!target) return;
        CallAll(target, [](Component& c) { c.OnMouseUp(); });
        if (over == target) CallAll(target, [](Component& c) { c.OnMouseUpAsButton(); });
    }
}

void ColliderPointer::Update() {
    auto& s = S();
    if (!s.picker) return;
    Vector2 screen;
    bool pressed = false, released = false;
    if (Input::touchCount() > 0) {
        const Touch& t = Input::GetTouch(0);
        screen = t.position;
        pressed = t.phase == TouchPhase::Began;
        released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else {
        Vector3 m = Input::mousePosition();
        screen = {m.x, m.y};
        pressed = Input::GetMouseButtonDown(0);
        released = Input::GetMouseButtonUp(0);
    }
    if (!pressed && !released) return;
    Component* under = nullptr;
    if (Camera* cam = Camera::main()) {
        // The depth is the camera's distance from z = 0: a camera at z = -10 passes 10, which
        // lands on that plane when it looks straight along z.
        Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform()->position().z});
        s.hits.clear();
        GuardedCall([&] { s.picker({world.x, world.y}, s.hits); });
        if (!s.hits.empty()) under = s.hits.front();
    }
    Deliver(under, pressed, released);
}

}  // namespace engine
