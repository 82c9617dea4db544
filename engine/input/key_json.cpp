/*
 * Converts single JSON values into key numbers, floats and bounded integers. Each reader tests the
 * JSON type first, then the range, and throws InputDataError quoting the shortened value, so
 * callers can use a result without checking it again.
 */
#include "engine/input/key_json.h"

#include <cmath>
#include <limits>

#include "engine/input/key_code.h"

namespace engine {

std::string ShownValue(const ordered_json& v) {
    constexpr size_t kMax = 40;
    std::string text = v.dump();
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

int ReadKeyCode(const ordered_json& v) {
    if (v.is_string()) {
        if (auto key = KeyCodeFromName(v.get_ref<const std::string&>()); key && *key != 0) return *key;
        throw InputDataError("unknown key name " + ShownValue(v));
    }
    if (v.is_number_integer()) {
        auto n = v.get<long long>();
        // Being inside the range is not enough, because the numbering has gaps: 314 has no name
        // and is refused.
        if (n > 0 && n < kKeyCodeCount && !KeyCodeName(static_cast<int>(n)).empty())
            return static_cast<int>(n);
        throw InputDataError("no key has the number " + ShownValue(v));
    }
    throw InputDataError("a key is a number or a key name, not " + ShownValue(v));
}

float ReadFiniteFloat(const ordered_json& v, const char* what) {
    if (v.is_number()) {
        double d = v.get<double>();
        // The bound is tested while the value is still a double, since converting one beyond
        // float's range is undefined; 1e39 is refused.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            return static_cast<float>(d);
    }
    throw InputDataError(std::string(what) + " must be a finite number, not " + ShownValue(v));
}

int ReadIntInRange(const ordered_json& v, int lo, int hi, const char* what) {
    if (v.is_number_integer()) {
        // Compared as long long before narrowing, so 4294967297 fails instead of wrapping to 1.
        auto n = v.get<long long>();
        if (n >= lo && n <= hi) return static_cast<int>(n);
    }
    throw InputDataError(std::string(what) + " must be a whole number from " + std::to_string(lo) +
                         " to " + std::to_string(hi) + ", not " + ShownValue(v));
}

}  // namespace engine
