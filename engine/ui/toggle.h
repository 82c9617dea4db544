#pragma once
// Toggle: an on/off switch; in a group, turning one on turns the others off.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark: shown while on
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v("isOn", isOn_);
        v("graphic", graphic);
        v("group", group);
    }

private:
    void Set(bool on, bool notify);
    void Flip();
    bool isOn_ = true;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    // The group's toggles that are on, on active objects.
    void ActiveToggles(std::vector<Toggle*>& out) const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

    template <class V> void Fields(V& v) { v("allowSwitchOff", allowSwitchOff); }
};

}  // namespace engine
