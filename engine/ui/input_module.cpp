/*
 * Turns mouse, touch and axis input into calls on the handlers of UI objects. Process first moves
 * or submits the selection, then handles each finger, or the mouse when there are no touches.
 * ProcessPointer raycasts once per pointer and passes the front hit to Press, to Release, or to
 * hover, drag and scroll. The state in pointers_ outlives the frame, which is how a release finds
 * the object that took the press.
 */
#include "engine/ui/input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace engine {
namespace {

// The list does not own its modules; the flag keeps the reset hook from being added twice.
std::vector<BaseInputModule*>& InputModuleRegistry() {
    static std::vector<BaseInputModule*> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("ui.input_modules", [] { list.clear(); });
    }
    return list;
}

// Nearest shared ancestor, where an object counts as its own ancestor: for a panel and a button
// inside it the result is the panel. Null when the two sit under different roots.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->gameObject();
    return nullptr;
}

bool ShouldStartDrag(Vector2 press, Vector2 now, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    return (press - now).sqrMagnitude() >= threshold * threshold;
}

}  // namespace

// Enabling and disabling do not touch the list, so disabled modules are in it too.
const std::vector<BaseInputModule*>& BaseInputModule::all() { return InputModuleRegistry(); }

void BaseInputModule::Awake() {
    auto& list = InputModuleRegistry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    InstallUiInput();
}

void BaseInputModule::OnDestroy() {
    auto& list = InputModuleRegistry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const PointerEventData* PointerInputModule::pointerData(int pointerId) const {
    for (auto& p : pointers_)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

// The reference holds only until the next Get, which may grow the vector; `created` tells the
// caller that no earlier state existed.
PointerInputModule::Pointer& PointerInputModule::Get(int id, bool& created) {
    created = false;
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return p;
    created = true;
    Pointer& p = pointers_.emplace_back();
    p.data.pointerId = id;
    return p;
}

// Sends exits from the old object upwards and enters from the new one upwards, both stopping below
// their common ancestor. Going from A/B/C to A/D, C and B get exits, D gets an enter and A hears
// nothing.
void PointerInputModule::ExitAndEnter(Pointer& p, GameObject* newEnter) {
    PointerEventData& d = p.data;
    // Without a remembered object there is no chain to compare, so everything still in hovered
    // gets its exit.
    if (!newEnter || !d.pointerEnter) {
        for (auto& h : p.hovered)
            if (GameObject* go = h.get()) Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        p.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    GameObject* old = d.pointerEnter.get();
    if (old == newEnter) return;
    GameObject* common = FindCommonRoot(old, newEnter);
    if (old)
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            GameObject* go = t->gameObject();
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            p.hovered.erase(std::remove(p.hovered.begin(), p.hovered.end(), Ref<GameObject>(go)), p.hovered.end());
        }
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        p.hovered.emplace_back(go);
    }
}

// Looks for the press target and the drag target separately; they may be different objects, such
// as a button inside a scroll view.
void PointerInputModule::Press(EventSystem& es, Pointer& p, GameObject* over) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Pressing somewhere else drops the selection.
    if (GetEventHandler<ISelectHandler>(over) != es.currentSelectedGameObject()) es.SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that takes clicks but no presses still becomes the press target.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Order is up, click, end of drag. The up goes to the pressed object wherever the pointer is now;
// the click also needs that object to be the click handler under the pointer. A drag by the
// pressed object itself leaves the click possible.
void PointerInputModule::Release(Pointer& p, GameObject* over, bool isTouch) {
    PointerEventData& d = p.data;
    if (GameObject* pressed = d.pointerPress.get())
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
    if (GameObject* pressed = d.pointerPress.get(); pressed && pressed == clickTarget && d.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (isTouch) {
        ExitAndEnter(p, nullptr);  // a lifted finger hovers nothing
    } else if (over != d.pointerEnter.get()) {
        // Passing through null gives exit and enter to shared ancestors too, which a direct move
        // would skip.
        ExitAndEnter(p, nullptr);
        ExitAndEnter(p, over);
    }
}

void PointerInputModule::Drag(EventSystem& es, Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    // Distance counts from the press position, so slow movement adds up over frames. The frame
    // that begins the drag also sends the first OnDrag.
    if (!d.dragging && ShouldStartDrag(d.pressPosition, d.position, static_cast<float>(es.pixelDragThreshold), d.useDragThreshold)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    // Once dragging, the press is over for a pressed object that is not the dragged one.
    if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Release would otherwise still click: a button whose scroll list is dragged gets the up
        // but no click.
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (GameObject* target = d.pointerDrag.get()) Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

// A press and a release in the same frame both run, so a quick tap still clicks.
void PointerInputModule::ProcessPointer(EventSystem& es, Pointer& p, Vector2 position, bool pressed, bool released,
                                        bool isTouch) {
    PointerEventData& d = p.data;
    d.eventSystem = &es;
    // The first sighting has no earlier position, so its delta is zero instead of a jump from the
    // default.
    d.delta = p.seen ? position - d.position : Vector2{};
    d.position = position;
    p.seen = true;
    es.RaycastAll(position, hits_);
    d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();

    if (pressed) {
        // The pointer is over what it presses before the press arrives.
        if (d.pointerEnter.get() != over) ExitAndEnter(p, over);
        Press(es, p, over);
    }
    if (released) {
        Release(p, over, isTouch);
        return;
    }
    ExitAndEnter(p, over);
    Drag(es, p);
    if (!isTouch) {
        Vector2 scroll = Input::mouseScrollDelta();
        if (scroll.sqrMagnitude() > 0) {
            d.scrollDelta = scroll;
            ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(d); });
            d.scrollDelta = {};
        }
    }
}

void PointerInputModule::ProcessPointers(EventSystem& es) {
    bool created = false;
    int touches = Input::touchCount();
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            const Touch& t = Input::GetTouch(i);
            Pointer& p = Get(t.fingerId, created);
            // A finger first seen after its Began phase still counts as a press.
            bool began = t.phase == TouchPhase::Began || created;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(es, p, t.position, began, ended, true);
        }
        // Fingers that are gone for good.
        pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                       [](const Pointer& p) {
                                           // The mouse keeps its state while fingers are down.
                                           if (p.data.pointerId < 0) return false;
                                           for (int i = 0; i < Input::touchCount(); ++i) {
                                               const Touch& t = Input::GetTouch(i);
                                               // Ended fingers were released above, so a reused id
                                               // starts fresh.
                                               if (t.fingerId == p.data.pointerId)
                                                   return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                           }
                                           return true;
                                       }),
                        pointers_.end());
        return;
    }
    // No fingers: drop any finger state left over, then the mouse.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.data.pointerId >= 0; }),
                    pointers_.end());
    // Even with no mouse reported, a held or just released button is handled, so a press can get
    // its release.
    if (!Input::mousePresent() && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return;
    Vector3 m = Input::mousePosition();
    Pointer& mouse = Get(-1, created);
    ProcessPointer(es, mouse, {m.x, m.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
}

// Navigation goes first, so a submit reaches the selection before a press in this frame can drop
// it.
void StandaloneInputModule::Process(EventSystem& es) {
    if (es.sendNavigationEvents) Navigate(es);
    ProcessPointers(es);
}

void StandaloneInputModule::Navigate(EventSystem& es) {
    GameObject* selected = es.currentSelectedGameObject();
    Vector2 move{Input::GetAxisRaw(horizontalAxis), Input::GetAxisRaw(verticalAxis)};
    MoveDirection dir = MoveDirection::None;
    // Below 0.6 on both axes counts as rest. Equal strengths go to the vertical: (0.7, 0.7) means
    // Up.
    if (std::fabs(move.x) >= 0.6f || std::fabs(move.y) >= 0.6f)
        dir = std::fabs(move.x) > std::fabs(move.y) ? (move.x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                    : (move.y > 0 ? MoveDirection::Up : MoveDirection::Down);
    if (dir == MoveDirection::None) {
        consecutive_ = 0;
    } else {
        float now = Time::unscaledTime();
        // With the defaults, a held direction acts at once, again after 0.5 s, then every 0.1 s.
        // Rest or a new direction starts over; the 0.001 floor keeps a zero rate from dividing by
        // zero.
        bool allow = dir != lastDir_ || consecutive_ == 0 ||
                     (consecutive_ == 1 ? now >= previousAction_ + repeatDelay
                                        : now >= previousAction_ + 1.f / std::max(inputActionsPerSecond, 0.001f));
        if (allow) {
            // With nothing selected, the first move only picks the starting object and sends no
            // OnMove.
            if (!selected && es.firstSelectedGameObject) {
                es.SetSelectedGameObject(es.firstSelectedGameObject.get());
            } else if (selected) {
                AxisEventData e;
                e.eventSystem = &es;
                e.moveDir = dir;
                e.moveVector = move;
                Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(e); });
            }
            consecutive_ = dir == lastDir_ ? consecutive_ + 1 : 1;
            previousAction_ = now;
        }
    }
    lastDir_ = dir;
    // The move may have changed the selection; submit and cancel go to the new one.
    selected = es.currentSelectedGameObject();
    if (!selected) return;
    // An empty name turns a button off; submit wins over cancel.
    if (!submitButton.empty() && Input::GetButtonDown(submitButton)) es.Submit(selected);
    else if (!cancelButton.empty() && Input::GetButtonDown(cancelButton)) es.Cancel(selected);
}

}  // namespace engine
