#pragma once
// Base64 with the standard alphabet and '=' padding. Decoding is strict: the length is a
// multiple of 4, only alphabet characters appear (no spaces or line breaks), padding only at
// the end, and the unused bits before the padding are zero; anything else is refused, so one
// byte sequence has exactly one text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);

// Nullopt for text that is not strict Base64. No message: the caller knows what the text was.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
std::optional<std::string> DecodeToString(std::string_view text);

}  // namespace engine::Base64
