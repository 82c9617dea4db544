#pragma once
// The one MS-NRBF shape we read and write (the extras file): a serialization header
// (record 0: root id 1, header id -1, version 1.0), one BinaryObjectString (record 6:
// object id 1, 7-bit encoded byte length, UTF-8 bytes) and MessageEnd (record 11). Integers
// are 32-bit little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Nrbf {

inline constexpr std::size_t kMaxStringBytes = 1 << 20;

// The stream for `text`; nullopt (logged) when the text is not UTF-8 or longer than the
// limit, so nothing is written that could not be read back.
std::optional<std::vector<std::uint8_t>> WriteString(std::string_view text);

// The string of exactly such a stream. Any other record, field value, length beyond the
// limit or the data, invalid UTF-8, or a byte after MessageEnd gives nullopt and an error
// naming `source`.
std::optional<std::string> ReadString(std::span<const std::uint8_t> bytes, std::string_view source);

}  // namespace engine::Nrbf
