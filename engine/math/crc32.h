#pragma once
// CRC-32 (the zip/PNG polynomial) of text bytes; animator state and parameter names hash to it.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace detail {
constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
inline constexpr auto kCrc32Table = MakeCrc32Table();
}  // namespace detail

constexpr std::uint32_t Crc32Unsigned(std::string_view utf8) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : utf8) c = detail::kCrc32Table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The same bits as a signed int, the form the animator hashes are kept in.
constexpr std::int32_t Crc32(std::string_view utf8) { return static_cast<std::int32_t>(Crc32Unsigned(utf8)); }

}  // namespace engine
