#pragma once
// Decoded sound: 32-bit float stereo frames at the mix rate, converted once when the file is
// read. Files are 16-bit PCM WAV (mono or stereo) at any rate.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one rate everything is mixed at.
constexpr int kMixRate = 48000;
// A clip decoded larger than this is refused: a typo or a hostile file, never a game sound.
constexpr std::size_t kMaxDecodedClipBytes = 64u << 20;

struct PcmClip {
    std::string name;
    std::vector<float> samples;  // left, right, left, right ... at kMixRate
    std::size_t frames() const { return samples.size() / 2; }
    float seconds() const { return static_cast<float>(frames()) / kMixRate; }
};

// Decodes a WAV file's bytes. On failure returns null and sets `error` to why (empty,
// truncated, not 16-bit PCM, too large decoded).
std::shared_ptr<const PcmClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string_view name,
                                         std::string& error);

}  // namespace engine
