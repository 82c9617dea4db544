/*
 * Listens to what AudioSource sends to the mixed output. A clip of constant level stands behind
 * the sources, so a mixed sample is simply that level times the gains in force. Heard steps the
 * engine and mixes one block; the tests change a setting, listen again and compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

class AudioSourceOutputTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        AudioOutput::Enable();
        auto level = std::make_shared<PcmClip>();
        // Three seconds of interleaved stereo at a steady 0.5, so the result does not depend on
        // the playback position.
        level->samples.assign(3 * kMixRate * 2, 0.5f);
        ClipLibrary::Add("level.wav", level);
    }
    // Left and right after one frame of mixing (the frame's own block, settled).
    static std::pair<float, float> Heard() {
        Step();
        std::vector<std::int16_t> out(2 * 1024);
        AudioOutput::mixer().Mix(out.data(), 1024);
        // Reads the last of the 1024 frames, where a gain change has finished ramping, and scales
        // 16-bit samples back to about -1..1.
        return {out[2 * 1023] / 32767.f, out[2 * 1023 + 1] / 32767.f};
    }
};

TEST_F(AudioSourceOutputTest, VolumePanMuteGroupsAndSnapshotsReachTheMix) {
    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5.
    AudioMixer* mixer = AudioMixer::Create("Main", {"Music"}, {{"Default", {}}, {"Quiet", {{"Music", -6.0206f}}}});
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("hum", 3.f, "level.wav"));
    source->SetLoop(true);
    source->Play();
    EXPECT_NEAR(Heard().first, 0.5f, 0.002f);
    source->SetVolume(0.5f);
    EXPECT_NEAR(Heard().first, 0.25f, 0.002f);
    source->SetPanStereo(1);
    auto [left, right] = Heard();
    EXPECT_NEAR(left, 0, 0.002f);
    EXPECT_NEAR(right, 0.25f, 0.002f);
    source->SetPanStereo(0);
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    mixer->FindSnapshot("Quiet")->TransitionTo(0);
    // Clip 0.5 * volume 0.5 * group 0.5.
    EXPECT_NEAR(Heard().first, 0.125f, 0.002f);
    // Halfway through a blend back the group is between the two snapshots' volumes.
    mixer->FindSnapshot("Default")->TransitionTo(1.f);
    // With the step inside Heard that makes fifteen frames of the 1 s blend, so the level must lie
    // between 0.125 and 0.25.
    for (int i = 0; i < 14; ++i) Step();
    const float mid = Heard().first;
    EXPECT_GT(mid, 0.15f);
    EXPECT_LT(mid, 0.24f);
    source->SetMute(true);
    EXPECT_EQ(Heard().first, 0);
    source->SetMute(false);
    AudioListener::SetPause(true);
    EXPECT_EQ(Heard().first, 0);
    AudioListener::SetPause(false);
    source->Stop();
    // Gives the stopped voice a frame to fade, so the next block is silent.
    Step();
    EXPECT_EQ(Heard().first, 0);
    EXPECT_EQ(AudioOutput::mixer().activeVoices(), 0u);
}

TEST_F(AudioSourceOutputTest, OneShotsPlayBesideTheMainClipAndEndWithIt) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    AudioClip* clip = AudioClip::Create("hum", 3.f, "level.wav");
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(clip, 0.5f);
    // Each one-shot adds 0.5 * 0.5 = 0.25, and the two sum to 0.5 on voices of their own.
    EXPECT_NEAR(Heard().first, 0.5f, 0.002f);
    EXPECT_EQ(AudioOutput::mixer().activeVoices(), 2u);
    // A clip without a file is heard as nothing, and its model still plays.
    source->SetClip(AudioClip::Create("quiet", 1.f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Still just the two one-shots: a clip without samples takes no voice.
    EXPECT_EQ(AudioOutput::mixer().activeVoices(), 2u);
    GameObject* object = source->gameObject();
    // Destroying the object ends the one-shots too, not just the main clip.
    DestroyNow(object);
    Step();  // the stop's short fade
    EXPECT_EQ(AudioOutput::mixer().activeVoices(), 0u);
}

}  // namespace
}  // namespace engine
