/*
 * Turns a bundle's size text and a progress fraction into a received/total caption. The unit is
 * picked from the total and used for both numbers, so they stay comparable.
 */
#include "game/stage/download_size_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/stage/bundle_data_model.h"

namespace tavlin {

std::string FormatGrouped(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string digits(buffer);
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: in "1234567" before indexes 1
        // and 4, giving 1,234,567.
        if (i && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    if (point != std::string::npos) grouped += digits.substr(point);
    // The sign depends on the rounded digits, so -0.001 with two places gives 0.00 without a
    // minus.
    return (value < 0 && std::stod(digits) != 0 ? "-" : "") + grouped;
}

DownloadSizeText FormatDownloadSize(std::string_view size, float progress, int decimals) {
    DownloadSizeText out;
    auto bytes = ParseBundleSize(size);
    // 0 has no logarithm and a huge value has no unit: both show no text.
    if (!bytes || *bytes < 1 || *bytes >= std::ldexp(1.0, 90)) return out;
    // The integer part of the base-1024 logarithm, counted exactly.
    int m = 0;
    while (m < 8 && *bytes >= std::ldexp(1.0, 10 * (m + 1))) ++m;
    double s = *bytes / std::ldexp(1.0, 10 * m);
    out.suffix = kSizeSuffixes[m];
    if (s == 0) return out;
    // For 1536 bytes at progress 0.5 with two decimals, s is 1.5 and the text is "0.75 KB/1.50
    // KB".
    out.text = FormatGrouped(s * progress, decimals) + " " + out.suffix + "/" + FormatGrouped(s, decimals) + " " + out.suffix;
    return out;
}

}  // namespace tavlin
