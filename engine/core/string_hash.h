#pragma once
// A hash for maps keyed by std::string that are searched with views or literals, so that a
// lookup builds no string.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace engine
