#pragma once
// RowsSettings: the depth rows a rig knows, each an engine layer "Col_<n>", and which of them
// form the parallax block that the rig's main camera draws.
#include <string>
#include <vector>

namespace tavlin {

struct RowSetting {
    int idx = 0;           // the row number
    std::string name;      // the row's engine layer
    bool paralax = false;  // in the parallax block

    template <class V> void Fields(V& v) {
        v("idx", idx);
        v("name", name);
        v("paralax", paralax);
    }
};

struct RowsSettings {
    std::vector<RowSetting> settings;  // list order, not idx, says what lies before and after

    template <class V> void Fields(V& v) { v("settings", settings); }

    // Appends Col_1 to Col_7, none of them parallax.
    void InitSettings();
    // Fills an empty list, then makes the parallax block contiguous between its first and last row.
    void NormalizeSettings();
    // The first row with that number, or none.
    const RowSetting* GetRowByIndex(int idx) const;
};

}  // namespace tavlin
