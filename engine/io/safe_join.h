#pragma once
// Joining names that come from outside (bundle index, movie, subtitle and bank names) under a
// root folder, so that no such name can reach outside the root.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxFileNameLength = 255;

// A plain file name: 1 to 255 characters of [A-Za-z0-9._-], and not "." or "..".
bool IsPlainFileName(std::string_view name);

// "<root>/<name>" for a plain file name; otherwise an error naming the refused name and
// nullopt.
std::optional<std::string> SafeJoin(std::string_view root, std::string_view name);

// Joins a relative path component by component ("Subtitles/en/intro.srt"); every component
// must be a plain file name. Empty components (a leading or doubled '/') are skipped.
std::optional<std::string> SafeJoinPath(std::string_view root, std::string_view relativePath);

}  // namespace engine
