/*
 * Switches toggles on and off and turns the other members of a group off when one turns on. Clicks
 * and submits pass through Flip into Set, which the public setters use as well. Groups hold no
 * member list: membership is each toggle's own group reference, found by scanning all selectables.
 */
#include "engine/ui/toggle.h"

#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && group && !group->allowSwitchOff) {
        // The last toggle on in a strict group stays on.
        std::vector<Toggle*> active;
        group->ActiveToggles(active);
        if (active.size() == 1 && active[0] == this) return;
    }
    // Stored before listeners run, so they read the new state; with A on, turning B on reports A's
    // false first, then B's true.
    isOn_ = on;
    if (on && group) {
        // Listeners may enable or disable selectables: take the others first.
        std::vector<Ref<Toggle>> others;
        for (Selectable* s : Selectable::allSelectables())
            if (auto* t = dynamic_cast<Toggle*>(s); t && t != this && t->group == group.get() && t->isOn_)
                others.emplace_back(t);
        // A listener may destroy a toggle still in the list; its handle then gives null and is
        // skipped.
        for (auto& ref : others)
            if (Toggle* t = ref.get()) {
                t->isOn_ = false;
                if (t->graphic) t->graphic->SetEnabled(false);
                if (notify) t->onValueChanged.Invoke(false);
            }
    }
    if (graphic) graphic->SetEnabled(on);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::Flip() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    out.clear();
    for (Selectable* s : Selectable::allSelectables())
        if (auto* t = dynamic_cast<Toggle*>(s); t && t->group == this && t->isOn()) out.push_back(t);
}

bool ToggleGroup::AnyTogglesOn() const {
    std::vector<Toggle*> on;
    ActiveToggles(on);
    return !on.empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    std::vector<Ref<Toggle>> members;
    for (Selectable* s : Selectable::allSelectables())
        if (auto* t = dynamic_cast<Toggle*>(s); t && t->group == this) members.emplace_back(t);
    // A strict group would refuse to turn off its last active toggle, so the rule is lifted for
    // the loop and put back afterwards.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto& ref : members)
        if (Toggle* t = ref.get()) {
            if (notify) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = keep;
}

}  // namespace engine
