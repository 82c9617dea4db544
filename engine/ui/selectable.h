#pragma once
// Selectable: a UI element that can be selected and navigated to (buttons, sliders,
// toggles, scrollbars). Navigation: none; horizontal or vertical only; automatic (the
// nearest selectable in the direction); explicit links.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;
class Selectable;

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return {}; }
    template <class V> void Fields(V& v) {
        v("mode", mode);
        v("selectOnUp", selectOnUp);
        v("selectOnDown", selectOnDown);
        v("selectOnLeft", selectOnLeft);
        v("selectOnRight", selectOnRight);
    }
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// How a selectable shows its state: not at all, or by tinting its target graphic.
enum class SelectableTransition { None = 0, ColorTint = 1 };

// The tint per state; the target graphic is drawn in its colour times tint x multiplier.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    template <class V> void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
    }
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    Navigation navigation;
    Ref<Graphic> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    // The tint of the target graphic in the present state (white without a colour tint).
    Color StateTint() const;
    // The tint a selectable on the graphic's own object puts on it; white when none targets it.
    static Color TintOf(const Graphic& graphic);

    bool interactable() const { return interactable_; }
    // Turning it off while selected drops the selection.
    void SetInteractable(bool on);
    // Interactable, and every canvas group above lets it be.
    bool IsInteractable() const;

    // Makes this the event system's selected object.
    virtual void Select();

    // The selectable a move in that direction goes to (null: stay).
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The nearest selectable in the direction (screen space), weighted towards the ones
    // straight ahead: the best dot(dir, v) / |v|^2 from this rect's edge to their centres.
    Selectable* FindSelectable(Vector2 direction) const;

    // Enabled selectables on active objects, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

    template <class V> void Fields(V& v) {
        v("interactable", interactable_);
        v("navigation", navigation);
        v("targetGraphic", targetGraphic);
        v("transition", transition);
        v("colors", colors);
    }

protected:
    // Moves the selection to `target` when it can take it.
    void Navigate(Selectable* target);
    bool interactable_ = true;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

// The screen centre of a rect.
Vector2 ScreenCenter(const Transform* t);

}  // namespace engine
