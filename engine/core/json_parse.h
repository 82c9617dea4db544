#pragma once
// The one parse for JSON text from outside the program (data files, saves, settings,
// downloads). Nesting is limited so that nothing built from the result (copies, writers,
// nested field readers) can recurse without bound, and every refusal names the file, with
// line and column where the text itself is at fault.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// Whether blank text (empty or only white space) is "no record" or an error.
enum class JsonBlank { NoRecord, Error };

// Parses outside text. Bad text logs "<source>:<line>:<column>: <reason>" (or
// "<source>: <reason>" when there is no position) and gives nullopt. Blank text gives nullopt
// without a message unless `blank` says it is an error.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view source,
                                                JsonBlank blank = JsonBlank::NoRecord);

// The same, but the message goes to `error` instead of the log.
std::optional<nlohmann::ordered_json> ParseJsonQuiet(std::string_view text, std::string_view source,
                                                     JsonBlank blank, std::string& error);

// "line:column" (both from 1) of a byte offset in text.
std::string JsonTextPosition(std::string_view text, std::size_t offset);

}  // namespace engine
