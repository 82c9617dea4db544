/*
 * Steps through a list of texts and reports each choice. Both arrow handlers and the text overload
 * end in SetValue(int), the one place that updates the index, the shown text and the listeners, in
 * that order.
 */
#include "game/ui/chooser.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace tavlin {

void Chooser::SetValue(int index) {
    if (values.empty()) {
        engine::Log::Warning("Chooser " + gameObject()->name() + " has no values to show");
        return;
    }
    const int last = static_cast<int>(values.size()) - 1;
    if (index < 0 || index > last) {
        const int clamped = std::clamp(index, 0, last);
        engine::Log::Warning("Chooser " + gameObject()->name() + ": value " + std::to_string(index) +
                             " is outside its list, showing " + std::to_string(clamped));
        index = clamped;
    }
    currentValue = index;
    if (TavlinUIText* t = text.get()) t->SetText(values[static_cast<size_t>(index)]);
    OnValueChanged.Invoke(index);
}

void Chooser::SetValue(std::string_view value) {
    auto it = std::find(values.begin(), values.end(), value);
    if (it == values.end()) {
        values.emplace_back(value);
        // Appending may move the vector's storage, so the iterator is taken afresh.
        it = values.end() - 1;
    }
    SetValue(static_cast<int>(it - values.begin()));
}

void Chooser::OnLeftButtonClicked() {
    if (values.empty()) return;
    // Wraps to the last entry from the first; with three values, 0 goes to 2.
    SetValue(currentValue <= 0 ? static_cast<int>(values.size()) - 1 : currentValue - 1);
}

void Chooser::OnRightButtonClicked() {
    if (values.empty()) return;
    // Comparing with >= also brings an index beyond the end back to 0.
    SetValue(currentValue >= static_cast<int>(values.size()) - 1 ? 0 : currentValue + 1);
}

}  // namespace tavlin
