#pragma once
// The extras file's bytes: one MS-NRBF string record holding the Base64 of the UTF-8 JSON
// {"unlocked":[...],"wereNewAdded":...,"mel":...}, written without spaces in that order.
// Reading is strict: a stream of any other shape, text that is not strict Base64 or UTF-8,
// JSON that lacks a field or holds one of the wrong type all give nothing, with an error line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlin {

struct ExtrasFileState {
    std::vector<std::string> unlocked;  // in unlocking order
    bool wereNewAdded = false;
    int mel = 2;  // the highest stage build index reached, as written
};

// The JSON text of a state; nullopt (logged) when a name is not UTF-8.
std::optional<std::string> ExtrasFileJson(const ExtrasFileState& state);
// The whole file; nullopt (logged) when it cannot be written as such a stream.
std::optional<std::vector<std::uint8_t>> ExtrasFileBytes(const ExtrasFileState& state);
// The state of a whole file; nullopt after an error naming `source` and the failed step.
std::optional<ExtrasFileState> ReadExtrasFile(std::span<const std::uint8_t> bytes, std::string_view source);

}  // namespace tavlin
