/*
 * Checks the playing state that AudioSource keeps, clip and scene loading, and the mixer's
 * snapshot weights, with no sound output enabled. Time moves in frames of 0.25 s through Step, a
 * value that adds up exactly, so the tests can stop right on a clip's end. Expected states follow
 * from clip length against frames stepped. Bad data is expected to leave a logged error and an
 * otherwise working engine.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/core/time.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

class AudioTest : public test::EngineTest {
protected:
    AudioSource* NewSource(AudioClip* clip = nullptr) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }
};

TEST_F(AudioTest, ASourcePlaysItsClipLengthInUnscaledTime) {
    struct Case {
        float timeScale;
        bool loop;
        int frames;  // of 0.25 s
        bool playing;
    };
    // The clip lasts 1 s: three frames reach 0.75 and it still plays, four reach 1.0 and it has
    // ended. Time scales 0 and 4 give the same answers, and a loop survives 12 frames, three times
    // its length.
    const Case cases[] = {
        {1, false, 3, true}, {1, false, 4, false}, {0, false, 3, true}, {0, false, 4, false},
        {4, false, 3, true}, {1, true, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " loop " << c.loop << " frames " << c.frames);
        // The cases share one test body, so each needs its own fresh engine.
        Engine::Reset();
        AudioSource* s = NewSource(AudioClip::Create("hit", 1.0f));
        s->SetLoop(c.loop);
        Time::SetTimeScale(c.timeScale);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Step(c.frames, 0.25f);
        EXPECT_EQ(s->isPlaying(), c.playing);
    }
}

TEST_F(AudioTest, OneShotsPauseAndStop) {
    AudioSource* s = NewSource(AudioClip::Create("loop", 2.0f));
    s->SetPlayOnAwake(false);
    s->PlayOneShot(AudioClip::Create("click", 0.5f));
    // The main clip has not been started; a one-shot alone makes the source count as playing until
    // its 0.5 s are over.
    EXPECT_TRUE(s->isPlaying());
    Step(2, 0.25f);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    Step(2, 0.25f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Five seconds, well past the 2 s clip, so a position that crept on while paused would show.
    // It has to resume at 0.5.
    Step(20, 0.25f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SourcesPlayOnAwakeFromScenesAndStopWhenDisabled) {
    // Types, clips and mixers have to exist before the scene is loaded, because the scene refers
    // to them by name.
    RegisterAudioComponents();
    AudioClip::Create("platform_loop", 2.0f);
    AudioMixer::Create("Main", {"Music", "SFX"}, {});
    LogCapture log;
    auto roots = LoadSceneText(R"({"objects": [
        {"id": "a", "name": "Platform", "components": [{"type": "AudioSource", "id": "s",
          "fields": {"clip": "platform_loop", "loop": true, "volume": 0.5, "outputAudioMixerGroup": "Main/SFX"}}]},
        {"id": "b", "name": "Broken", "components": [{"type": "AudioSource", "id": "t",
          "fields": {"clip": "no_such_clip", "outputAudioMixerGroup": "Main/Voices"}}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* s = roots[0]->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    ASSERT_NE(s->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(s->outputAudioMixerGroup()->name(), "SFX");
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());

    auto* broken = roots[1]->GetComponent<AudioSource>();
    // A reference that cannot be found leaves the field null and logs the name. The object and its
    // component are still created, and with no clip it does not play on awake.
    EXPECT_EQ(broken->clip(), nullptr);
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Error, "no_such_clip"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Voices"));
}

TEST_F(AudioTest, ClipsComeFromTheDataList) {
    LogCapture log;
    // One bad entry is logged and skipped without failing the load; a document of the wrong shape,
    // as in the last check, returns false.
    EXPECT_TRUE(AudioClip::LoadClips(R"({"clips": {"stone_hit": {"length": 0.6}, "bad": {"length": -1}}})", "clips.json"));
    ASSERT_NE(AudioClip::Find("stone_hit"), nullptr);
    EXPECT_FLOAT_EQ(AudioClip::Find("stone_hit")->length(), 0.6f);
    EXPECT_EQ(AudioClip::Find("bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"bad\""));
    EXPECT_FALSE(AudioClip::LoadClips("[1, 2]", "clips.json"));
}

TEST_F(AudioTest, SnapshotWeightsMoveOnUnscaledTime) {
    AudioMixer* mixer = AudioMixer::Create("Main", {"Music", "SFX"},
                                           {{"Default", {}}, {"Paused", {{"Music", -20}, {"SFX", -80}}}});
    AudioMixerSnapshot* normal = mixer->FindSnapshot("Default");
    AudioMixerSnapshot* paused = mixer->FindSnapshot("Paused");
    AudioMixerGroup* music = mixer->FindGroup("Music");
    EXPECT_FLOAT_EQ(mixer->SnapshotWeight(normal), 1);
    Time::SetTimeScale(0);
    // Weights are shares of their sum: 1 and 3 become 0.25 and 0.75, reached after 1 s even though
    // the time scale is 0.
    mixer->TransitionToSnapshots({normal, paused}, {1, 3}, 1.0f);
    struct Point {
        int frames;
        float pausedWeight, musicDb;
    };
    // After 0.5 s the paused weight is 0.75 / 2 = 0.375 and the music -20 * 0.375 = -7.5 dB. After
    // 1 s it is 0.75 and -15, and four more frames change nothing.
    for (const Point& p : {Point{0, 0, 0}, Point{2, 0.375f, -7.5f}, Point{2, 0.75f, -15}, Point{4, 0.75f, -15}}) {
        Step(p.frames, 0.25f);
        EXPECT_NEAR(mixer->SnapshotWeight(paused), p.pausedWeight, 1e-5);
        EXPECT_NEAR(mixer->GroupVolume(music), p.musicDb, 1e-4);
    }
    // A transition of zero length takes effect at once, without a Step.
    normal->TransitionTo(0);
    EXPECT_FLOAT_EQ(mixer->SnapshotWeight(normal), 1);
    EXPECT_FLOAT_EQ(mixer->GroupVolume(music), 0);
}

TEST_F(AudioTest, BadTransitionsChangeNothing) {
    AudioMixer* a = AudioMixer::Create("A", {"Music"}, {{"One", {}}, {"Two", {{"Music", -10}}}});
    AudioMixer* b = AudioMixer::Create("B", {"Music"}, {});
    LogCapture log;
    // Refused in turn for two weights with one snapshot, a snapshot that is not A's, and weights
    // that sum to zero and so have no shares.
    a->TransitionToSnapshots({a->FindSnapshot("Two")}, {1, 2}, 0);
    a->TransitionToSnapshots({b->FindSnapshot("Snapshot")}, {1}, 0);
    a->TransitionToSnapshots({a->FindSnapshot("Two")}, {0}, 0);
    EXPECT_EQ(log.Count(LogType::Error), 3);
    // The first snapshot holds full weight from creation. With a duration of 0, an accepted
    // transition would already show here.
    EXPECT_FLOAT_EQ(a->SnapshotWeight(a->FindSnapshot("One")), 1);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySource) {
    AudioSource* s = NewSource(AudioClip::Create("hit", 0.5f));
    s->Play();
    AudioListener::SetPause(true);
    Step(10, 0.25f);
    // Unlike Pause on the source, a listener pause leaves isPlaying true. The 2.5 s spent held do
    // not count, so the clip still needs its full 0.5 s afterwards.
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetPause(false);
    Step(2, 0.25f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace engine
