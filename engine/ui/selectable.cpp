/*
 * Tracks which UI elements are enabled, which one is pressed, hovered or selected, and where a
 * directional move takes the selection. Pointer and select events only set flags; state and tint
 * are worked out from them on each call, so there is no cached look to refresh. A move runs from
 * OnMove through a per-direction finder, which follows an explicit link or scores the shared
 * registry, to Navigate and then Select. Select asks the event system for the change, and the
 * selection flag follows in OnSelect and OnDeselect.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// The reset hook is registered once, on first use. It empties the vector but keeps the object, so
// references handed out earlier still refer to the same list.
std::vector<Selectable*>& SelectableRegistry() {
    static std::vector<Selectable*> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("ui.selectables", [] { list.clear(); });
    }
    return list;
}

// Where a ray from the rect's centre in `dir` leaves the rect (screen space).
Vector2 EdgePoint(const Transform* t, Vector2 dir) {
    Vector2 c[4];
    if (!GetScreenCorners(t, c)) return ScreenCenter(t);
    // Min and max over all four corners give the upright bounding box, so a rotated rect is
    // measured by that box.
    Vector2 mn = Vector2::Min(Vector2::Min(c[0], c[1]), Vector2::Min(c[2], c[3]));
    Vector2 mx = Vector2::Max(Vector2::Max(c[0], c[1]), Vector2::Max(c[2], c[3]));
    Vector2 centre = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    // The nearer side ends the ray. With half extents (50, 20), dir (0.6, 0.8) gives sx 83.3 and
    // sy 25, so the exit is centre + (15, 20). A zero component yields infinity so the other axis
    // decides; a zero dir leaves both infinite and returns the centre.
    float sx = dir.x != 0 ? half.x / std::fabs(dir.x) : std::numeric_limits<float>::infinity();
    float sy = dir.y != 0 ? half.y / std::fabs(dir.y) : std::numeric_limits<float>::infinity();
    float s = std::min(sx, sy);
    if (!std::isfinite(s)) return centre;
    return centre + dir * s;
}
}  // namespace

Vector2 ScreenCenter(const Transform* t) {
    Vector2 c[4];
    if (!GetScreenCorners(t, c)) return {};
    // The mean of the corners is the centre for a rotated rect too.
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

const std::vector<Selectable*>& Selectable::allSelectables() { return SelectableRegistry(); }

void Selectable::OnEnable() {
    auto& list = SelectableRegistry();
    // Enabling twice must not list the element twice; appending keeps the order of enabling.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // Chosen while hidden (a panel selects its first button before it shows): selected now.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
}

void Selectable::OnDisable() {
    auto& list = SelectableRegistry();
    // The list holds raw pointers that FindSelectable dereferences, so an element has to leave it
    // here.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Without this, an element disabled in mid-press would still count as pressed when enabled
    // again.
    pointerInside_ = pointerDown_ = false;
    if (hasSelection_)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    // Cleared directly as well, for when there is no event system or it already has another object
    // selected.
    hasSelection_ = false;
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
}

bool Selectable::IsInteractable() const { return interactable_ && GetGroupState(transform()).interactable; }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A request made while a selection change is already running is dropped, not queued.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: disabled hides everything else, and a press counts only while the
    // pointer is inside. A held button dragged off its rect therefore shows Selected if it has the
    // selection, otherwise Normal.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateTint() const {
    if (transition != SelectableTransition::ColorTint) return Color::white();
    Color tint;
    switch (currentSelectionState()) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha too, and each channel is capped at 1: with 1.5, a channel of
    // 0.78 becomes 1 and an alpha of 0.5 becomes 0.75.
    return {std::min(tint.r * m, 1.f), std::min(tint.g * m, 1.f), std::min(tint.b * m, 1.f), std::min(tint.a * m, 1.f)};
}

Color Selectable::TintOf(const Graphic& graphic) {
    const auto* selectable = graphic.GetComponent<Selectable>();
    // Sharing the object is not enough: the selectable must be enabled and name this very graphic
    // as its target. White leaves a colour unchanged when multiplied.
    if (!selectable || !selectable->enabled() || selectable->targetGraphic.get() != &graphic) return Color::white();
    return selectable->StateTint();
}

Selectable* Selectable::FindSelectable(Vector2 dir) const {
    dir = dir.normalized();
    // A zero direction points nowhere, and every candidate would fail the dot test below.
    if (dir.sqrMagnitude() == 0) return nullptr;
    Vector2 from = EdgePoint(transform(), dir);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : SelectableRegistry()) {
        // Mode None takes an element out of searches by others, not just out of its own moves.
        if (s == this || !s->IsInteractable() || s->navigation.mode == NavigationMode::None) continue;
        if (!s->gameObject()->activeInHierarchy()) continue;
        Vector2 v = ScreenCenter(s->transform()) - from;
        float dot = Vector2::Dot(dir, v);
        // Drops candidates behind or exactly sideways. It also drops a centre lying on the start
        // point, where the division below would be by zero.
        if (dot <= 0) continue;
        // Distance and angle both lower the score. Straight ahead at 100 scores 100/10000 = 0.01,
        // while an offset of (80, 60), equally far, scores 80/10000 = 0.008.
        float score = dot / v.sqrMagnitude();
        // Strictly greater, so on a tie the element enabled earlier wins.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // An explicit link is returned as it is, even when null; there is no fallback to the search.
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnLeft.get();
    if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({-1, 0});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnRight.get();
    if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({1, 0});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.get();
    // Horizontal mode falls through to null here, just as Vertical does for left and right.
    if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({0, 1});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.get();
    if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({0, -1});
    return nullptr;
}

void Selectable::Navigate(Selectable* target) {
    // Checked at the time of the move, since an explicit link may name a disabled element. The
    // selection then stays put instead of skipping to the next one.
    if (target && target->isActiveAndEnabled() && target->IsInteractable()) target->Select();
}

void Selectable::OnMove(AxisEventData& e) {
    switch (e.moveDir) {
        case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press selects what it lands on.
    if (IsInteractable() && navigation.mode != NavigationMode::None) Select();
    // Set even when not interactable; currentSelectionState puts Disabled ahead of Pressed, so no
    // press shows.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Releasing another button leaves a left press standing.
    if (e.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

}  // namespace engine
