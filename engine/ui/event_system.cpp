/*
 * Keeps the list of enabled event systems and drives the UI's input once per frame. The hook set
 * by InstallUiInput updates the collider pointer and then lets the current event system hand the
 * frame to its first enabled input module. Selection, submit and cancel go straight to an object's
 * handlers through Execute.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/ui/collider_pointer.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input_module.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

// In the order of enabling, with the latest at the back. The pointers are not owned; OnDisable
// takes them out.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("ui.event_systems", [] { list.clear(); });
    }
    return list;
}

}  // namespace

// Called both by OnEnable and by ColliderPointer::SetPicker, whichever comes first; the flag keeps
// the frame hook from being added twice.
void InstallUiInput() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::AddHook(Phase::Input, "ui.pointer", [] {
        ColliderPointer::Update();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
}

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    // Removing first keeps one entry per system and moves one that is enabled again to the back,
    // which makes it current.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    InstallUiInput();
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting_) return;  // a select or deselect call asked again: ignore, as the toolkit does
    if (object == selected_.get()) return;
    // Guards the handler calls below, so a handler that selects another object has no effect and
    // the calls cannot recurse.
    selecting_ = true;
    BaseEventData e;
    e.eventSystem = this;
    if (GameObject* old = selected_.get()) Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Set between the two rounds: OnDeselect still sees the old object as selected, OnSelect
    // already sees the new one. A null object just clears the selection.
    selected_ = object;
    if (object) Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const { RaycastAllGraphics(screen, out); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 at;
    bool found = false;
    if (pointerId < 0) {
        if (Input::mousePresent()) {
            Vector3 m = Input::mousePosition();
            at = {m.x, m.y};
            found = true;
        }
    } else {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == pointerId) {
                at = Input::GetTouch(i).position;
                found = true;
                break;
            }
    }
    // An absent mouse or a finger no longer on the screen counts as not over anything.
    if (!found) return false;
    static std::vector<RaycastResult> hits;
    RaycastAll(at, hits);
    return !hits.empty();
}

// True when the target had an active, enabled handler; false for a null or inactive target.
// Parents are not searched.
bool EventSystem::Submit(GameObject* target) {
    BaseEventData e;
    e.eventSystem = this;
    return Execute<ISubmitHandler>(target, [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

bool EventSystem::Cancel(GameObject* target) {
    BaseEventData e;
    e.eventSystem = this;
    return Execute<ICancelHandler>(target, [&](ICancelHandler& h) { h.OnCancel(e); });
}

BaseInputModule* EventSystem::currentInputModule() const {
    for (BaseInputModule* m : BaseInputModule::all())
        if (m->isActiveAndEnabled()) return m;
    return nullptr;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    if (BaseInputModule* m = currentInputModule()) m->Process(*this);
}

}  // namespace engine
