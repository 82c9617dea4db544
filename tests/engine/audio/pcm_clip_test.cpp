/*
 * Builds WAV files in memory and checks what DecodeWav makes of them. Good files must come out as
 * stereo at the mix rate; damaged or unsupported ones must give no clip and an error text. The
 * builder can write a data size that differs from the bytes present, which is how the size checks
 * are reached.
 */
#include "engine/audio/pcm_clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

// A WAV file: format chunk, then a data chunk that may claim more bytes than it holds.
std::vector<std::uint8_t> Wav(int channels, int rate, int bits, std::size_t frames, std::size_t claimedBytes = 0) {
    const std::size_t bytes = frames * channels * (bits / 8);
    // Zero means an honest size, so a false claim has to be non-zero.
    if (claimedBytes == 0) claimedBytes = bytes;
    std::vector<std::uint8_t> w;
    // WAV numbers are little-endian: lowest byte first, whatever the host's order.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    tag("RIFF");
    // 36 is what follows this field before the samples: 4 for WAVE, 24 for the format chunk and 8
    // for the data header.
    put32(static_cast<std::uint32_t>(36 + claimedBytes));
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    tag("data");
    put32(static_cast<std::uint32_t>(claimedBytes));
    // Samples alternate 0.5 and 0.25 of full scale, so in stereo the left is 0.5 and the right
    // 0.25, and swapped channels would show.
    for (std::size_t i = 0; i < bytes / 2; ++i) put16(static_cast<std::uint16_t>(i % 2 ? 8192 : 16384));
    if (bytes % 2) w.push_back(0);
    return w;
}

TEST(PcmClip, DecodesSixteenBitPcmAtAnyRateToStereoAtTheMixRate) {
    std::string error;
    auto mono = DecodeWav(Wav(1, 24000, 16, 100), "mono.wav", error);
    ASSERT_TRUE(mono) << error;
    // 100 frames at 24000 Hz last as long as 200 at 48000.
    EXPECT_EQ(mono->frames(), 200u);  // twice the rate
    EXPECT_FLOAT_EQ(mono->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(mono->samples[1], 0.5f);  // one channel heard on both
    auto stereo = DecodeWav(Wav(2, 48000, 16, 10), "stereo.wav", error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->frames(), 10u);
    EXPECT_FLOAT_EQ(stereo->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(stereo->samples[1], 0.25f);
}

TEST(PcmClip, RefusesFilesThatCannotBeHeard) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<std::uint8_t> garbage(64, 0x5A);
    std::vector<std::uint8_t> cut = Wav(1, 22050, 16, 1000);
    // The header still claims all 2000 data bytes, but just 1022 bytes of the file remain.
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"not a WAV file", garbage, "not a readable WAV"},
        {"truncated data chunk", Wav(1, 22050, 16, 100, 4000), "not a readable WAV"},
        {"data chunk claiming 4 GB", Wav(1, 22050, 16, 10, 0xFFFF0040u), "runs past the end"},
        {"file cut in half", cut, "not a readable WAV"},
        {"8-bit", Wav(1, 22050, 8, 100), "not 16-bit PCM"},
        {"no frames", Wav(1, 22050, 16, 0), ""},
        {"over 64 MB decoded", Wav(1, 1000, 16, 200000), "MB decoded"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, "bad.wav", error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // A refusal has to say why, since the caller otherwise gets just an empty result.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace engine
