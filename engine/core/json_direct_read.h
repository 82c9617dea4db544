#pragma once
// A quick reader for well-formed JSON text: it builds the same tree the library's parser
// would (same value kinds, a repeated key replacing the value where the key first came,
// nesting up to kMaxJsonDepth), straight from the bytes, without the library's lexer buffers.
// It gives nullopt for anything it does not take as it is, bad text or not: ParseJson then
// reads the text the full way, which names the fault, so messages never depend on this one.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<nlohmann::ordered_json> ReadJsonDirect(std::string_view text);

}  // namespace engine
