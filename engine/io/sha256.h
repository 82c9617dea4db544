#pragma once
// SHA-256 (FIPS 180-4), for checking downloaded files against the digest their index gives.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    void Update(std::span<const std::uint8_t> data);
    std::array<std::uint8_t, 32> Final();

    // Lower-case hex digest of the bytes.
    static std::string Hex(std::span<const std::uint8_t> data);
    static std::string Hex(std::string_view text);

private:
    void Block(const std::uint8_t* p);
    std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::uint8_t buffer_[64] = {};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;  // bytes
};

// True for 64 hex digits (either case).
bool IsSha256Hex(std::string_view text);

}  // namespace engine
