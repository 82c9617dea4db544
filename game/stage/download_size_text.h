#pragma once
// The waiting canvas's size text: "<received> <unit>/<total> <unit>" in base-1024 units.
#include <string>
#include <string_view>

namespace tavlin {

inline constexpr const char* kSizeSuffixes[9] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

struct DownloadSizeText {
    std::string text;    // empty when the size is unknown, 0 or not a number
    std::string suffix;  // the unit chosen for the total
};

// size: the index's size text (invariant culture); progress: received part, 0..1.
DownloadSizeText FormatDownloadSize(std::string_view size, float progress, int decimals);

// A number with "," between thousands and `decimals` places after ".".
std::string FormatGrouped(double value, int decimals);

}  // namespace tavlin
