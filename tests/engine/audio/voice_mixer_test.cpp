#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/pcm_clip.h"

namespace engine {
namespace {

// A clip holding one level on both channels: the mix shows gains and pans as plain numbers.
std::shared_ptr<const PcmClip> Level(float value, std::size_t frames) {
    auto clip = std::make_shared<PcmClip>();
    clip->name = "level";
    clip->samples.assign(frames * 2, value);
    return clip;
}

std::vector<std::int16_t> MixFrames(VoiceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, GainAndPanReachTheOutputWithoutJumps) {
    VoiceMixer mixer;
    VoiceHandle v = mixer.Start({Level(0.5f, 48000), 1, 0, 1, true});
    auto out = MixFrames(mixer, 480);
    EXPECT_NEAR(out[0], 0.5 * 32767, 2);
    EXPECT_NEAR(out[1], 0.5 * 32767, 2);
    // Hard left: the right channel glides to silence, the left stays whole.
    mixer.SetPan(v, -1);
    mixer.SetGain(v, 0.5f);
    out = MixFrames(mixer, 2048);
    EXPECT_LT(out[0 + 1], 0.5 * 32767);  // the glide begins near where it was
    EXPECT_GT(out[1], 0.4 * 32767);
    EXPECT_NEAR(out[4000], 0.25 * 32767, 2);
    EXPECT_EQ(out[4001], 0);
}

TEST(VoiceMixer, VoicesEndLoopStopAndFollowPitch) {
    VoiceMixer mixer;
    VoiceHandle once = mixer.Start({Level(0.1f, 1000), 1, 0, 1, false});
    VoiceHandle fast = mixer.Start({Level(0.1f, 1000), 1, 0, 2, false});
    VoiceHandle looping = mixer.Start({Level(0.1f, 1000), 1, 0, 1, true});
    MixFrames(mixer, 600);
    EXPECT_TRUE(once);
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_FALSE(mixer.IsPlaying(fast));  // twice the rate: done in 500 frames
    MixFrames(mixer, 500);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looping));
    mixer.Stop(looping, 0.1f);  // 4800 frames of fade
    MixFrames(mixer, 4000);
    EXPECT_TRUE(mixer.IsPlaying(looping));
    MixFrames(mixer, 1000);
    EXPECT_FALSE(mixer.IsPlaying(looping));
    EXPECT_EQ(mixer.activeVoices(), 0u);
    // A handle of an ended voice stays dead when its slot is reused.
    VoiceHandle next = mixer.Start({Level(0.1f, 1000), 1, 0, 1, false});
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_FALSE(mixer.IsPlaying(once));
}

TEST(VoiceMixer, LoudSumsAreLimitedNeverWrapped) {
    VoiceMixer mixer;
    for (int i = 0; i < 10; ++i) mixer.Start({Level(0.9f, 48000), 1, 0, 1, true});
    mixer.Start({Level(-0.9f, 48000), 16, 0, 1, true});  // a huge negative one too
    auto out = MixFrames(mixer, 4800);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_LE(out[i], 0) << i;  // -14.4 + 9: never flips
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_GE(out[i], -32767) << i;
}

TEST(VoiceMixer, PastTheCapTheQuietestIsDropped) {
    VoiceMixer mixer;
    std::vector<VoiceHandle> voices;
    for (std::size_t i = 0; i < VoiceMixer::kMaxVoices; ++i)
        voices.push_back(mixer.Start({Level(0.001f, 48000), i == 5 ? 0.01f : 0.5f, 0, 1, true}));
    bool dropped = false;
    VoiceHandle loud = mixer.Start({Level(0.001f, 48000), 0.8f, 0, 1, true}, &dropped);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(mixer.IsPlaying(loud));
    EXPECT_FALSE(mixer.IsPlaying(voices[5]));
    // A new voice quieter than every playing one is the one dropped.
    VoiceHandle faint = mixer.Start({Level(0.001f, 48000), 0.001f, 0, 1, true}, &dropped);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(faint);
    EXPECT_EQ(mixer.activeVoices(), VoiceMixer::kMaxVoices);
}

TEST(VoiceMixer, MuteAndPauseSilence) {
    VoiceMixer mixer;
    VoiceHandle v = mixer.Start({Level(0.5f, 48000), 1, 0, 1, true});
    mixer.SetMasterGain(0);
    auto out = MixFrames(mixer, 1024);
    EXPECT_EQ(out[2046], 0);
    mixer.SetMasterGain(1);
    mixer.SetPaused(v, true);
    out = MixFrames(mixer, 1024);
    EXPECT_EQ(out[2046], 0);
    const double at = mixer.Position(v);
    MixFrames(mixer, 1024);
    EXPECT_EQ(mixer.Position(v), at);  // paused voices stand still
    mixer.Stop(v, 1);  // and a held one ends when stopped, with nothing to fade
    EXPECT_FALSE(mixer.IsPlaying(v));
}

}  // namespace
}  // namespace engine
