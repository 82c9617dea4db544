/*
 * Builds the default depth rows, closes gaps in the parallax block and looks rows up by number.
 */
#include "game/camera/rows_settings.h"

namespace tavlin {

void RowsSettings::InitSettings() {
    for (int n = 1; n <= 7; ++n) settings.push_back({n, "Col_" + std::to_string(n), false});
}

void RowsSettings::NormalizeSettings() {
    if (settings.empty()) InitSettings();
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(settings.size()); ++i)
        if (settings[i].paralax) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0 || first == last) return;
    // Parallax flags at positions 1 and 4 also set 2 and 3; with no flag or just one, nothing
    // changes.
    for (int i = first + 1; i < last; ++i) settings[i].paralax = true;
}

const RowSetting* RowsSettings::GetRowByIndex(int idx) const {
    for (const RowSetting& row : settings)
        if (row.idx == idx) return &row;
    return nullptr;
}

}  // namespace tavlin
