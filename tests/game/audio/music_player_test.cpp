// Stage music: the playlist's order with and without shuffle, its cross-fades frame by frame,
// a replaced playlist, and a stage whose clips are all missing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/audio/music_player.h"
#include "tests/game/audio/audio_fixture.h"

namespace tavlin::test {
namespace {

// Drives a MusicPlayer through simulated frames and reads back what it did. The fixture sends the
// audio sources' log into its own buffer, and Played turns the logged starts into an ordered list
// of clip names. Volumes and play states are read straight from the sources. Each test builds a
// player, calls PlayMusic or activates a stage, steps the engine, then compares the starts or the
// fades with worked-out figures.
class MusicPlayerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        engine::AudioSource::SetLogStream(&log);
    }
    void TearDown() override {
        // The stream pointer is static while the buffer belongs to the fixture, so it is detached
        // before the fixture dies; a later write would otherwise go to a destroyed stream.
        engine::AudioSource::SetLogStream(nullptr);
        AudioTest::TearDown();
    }
    MusicPlayer* MakePlayer(float fadeTime, int sourceCount = 2) {
        engine::GameObject* o = engine::GameObject::Create("Music");
        // The object stays inactive until its sources and fadeTime are in place, so the player
        // comes alive with both set.
        o->SetActive(false);
        for (int i = 0; i < sourceCount; ++i) {
            auto* s = o->AddComponent<engine::AudioSource>();
            s->SetPlayOnAwake(false);
            // Silent at first, so a source's first fade-in has the whole climb from 0 to 1.
            s->SetVolume(0);
            sources.push_back(s);
        }
        auto* p = o->AddComponent<MusicPlayer>();
        p->fadeTime = fadeTime;
        o->SetActive(true);
        return p;
    }
    static std::vector<engine::AudioClip*> Clips(const std::vector<std::string>& names, float length = 1) {
        std::vector<engine::AudioClip*> out;
        for (auto& n : names) out.push_back(engine::AudioClip::Create(n, length));
        return out;
    }
    // The clips started, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        std::istringstream in(log.str());
        for (std::string line; std::getline(in, line);) {
            auto at = line.find("source_play clip=");
            if (at == std::string::npos) continue;
            // 17 is the length of the searched text, so at now points to the clip's name, which
            // runs to the next space. With no space after it, substr takes the rest of the line; a
            // name containing a space would be cut short.
            at += 17;
            out.push_back(line.substr(at, line.find(' ', at) - at));
        }
        return out;
    }
    std::ostringstream log;
    std::vector<engine::AudioSource*> sources;
};

TEST_F(MusicPlayerTest, PlaylistOrderStartsAtTheSecondClip) {
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        bool shuffle;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"three in order", {"A", "B", "C"}, false, {"B", "C", "A", "B", "C", "A"}},
        {"one clip", {"A"}, false, {"A", "A", "A", "A"}},
        {"two shuffled alternate", {"A", "B"}, true, {"B", "A", "B", "A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.str("");
        // Each case gets a fresh engine. The components are registered again, and the old source
        // pointers are dropped because their objects belonged to the previous case.
        engine::Engine::Reset();
        RegisterGameComponents();
        sources.clear();
        MusicPlayer* p = MakePlayer(0.2f);
        Step();
        p->PlayMusic(Clips(c.clips), c.shuffle, true);
        Step(150);  // 5 s: a clip takes 0.2 s of fade and 0.59 s more before the next starts
        auto played = Played();
        ASSERT_GE(played.size(), c.order.size());
        // Extra starts are cut off. The size check must come first, since resize would pad a short
        // list with empty names.
        played.resize(c.order.size());
        EXPECT_EQ(played, c.order);
    }
}

TEST_F(MusicPlayerTest, ShuffleNeverRepeatsAClipTwiceInARow) {
    MusicPlayer* p = MakePlayer(0.1f);
    Step();
    p->PlayMusic(Clips({"A", "B", "C", "D"}, 0.5f), true, true);
    // 300 frames are 10 s. With a 0.1 s fade and 0.5 s clips a start comes about every 0.39 s (0.1
    // + 0.29), or some 25 starts before rounding to whole frames.
    Step(300);
    auto played = Played();
    ASSERT_GT(played.size(), 20u);
    // The shuffled start skips the first clip too, as the ordered one does.
    EXPECT_NE(played[0], "A");
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
}

TEST_F(MusicPlayerTest, FadesMoveBothVolumesFrameByFrameAndStopTheOutgoingSource) {
    MusicPlayer* p = MakePlayer(0.5f);
    Step();
    p->PlayMusic(Clips({"A", "B"}, 2), false, true);
    engine::AudioSource* first = p->currentSource.get();
    ASSERT_NE(first, nullptr);
    // One frame's share of the fade: a thirtieth of a second over 0.5 s is about 0.067, so a full
    // fade takes 15 frames and the 20-frame steps below outlast it.
    const float step = engine::Engine::kHeadlessFrame / 0.5f;
    // Only the change over one frame is compared, so it doesn't matter what volume PlayMusic has
    // already set.
    float before = first->volume();
    Step();
    EXPECT_NEAR(first->volume() - before, step, 1e-4f);
    Step(20);
    EXPECT_FLOAT_EQ(first->volume(), 1);
    // The next clip starts 2 × 0.5 + 0.01 s before this one's end.
    while (p->currentSource.get() == first) Step();
    engine::AudioSource* second = p->currentSource.get();
    EXPECT_NE(second, first);
    float out = first->volume(), in = second->volume();
    Step();
    EXPECT_NEAR(out - first->volume(), step, 1e-4f);
    EXPECT_NEAR(second->volume() - in, step, 1e-4f);
    Step(20);
    // The outgoing source must be stopped, not merely silent.
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FLOAT_EQ(second->volume(), 1);
}

TEST_F(MusicPlayerTest, ZeroFadeTimeChangesAtOnceWithoutNaN) {
    // A fade time of zero would make a frame's share of the fade a division by zero, and a NaN
    // volume would stay NaN through later sums.
    MusicPlayer* p = MakePlayer(0);
    Step();
    p->PlayMusic(Clips({"A", "B"}, 0.005f), false, true);  // shorter than a frame
    for (int i = 0; i < 10; ++i) {
        Step();
        for (auto* s : sources) EXPECT_FALSE(std::isnan(s->volume()));
    }
    auto played = Played();
    EXPECT_GE(played.size(), 5u);
    // One start from PlayMusic itself and one for each of the ten steps.
    EXPECT_LE(played.size(), 11u);  // a clip a frame at most
}

TEST_F(MusicPlayerTest, ASecondPlaylistReplacesTheFirstOnTheIdleSource) {
    MusicPlayer* p = MakePlayer(0.2f);
    Step();
    p->PlayMusic(Clips({"A", "B"}), false, true);
    // Five frames are about 0.17 s, so the second playlist arrives before the first one's 0.2 s
    // fade is over.
    Step(5);
    p->PlayMusic(Clips({"X", "Y"}), false, true);
    p->PlayMusic({}, false, true);  // ignored
    Step(100);
    auto played = Played();
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played[0], "B");
    // The new list also begins at its second clip, and the empty list in between has not cleared
    // it. A never plays.
    EXPECT_EQ(std::vector<std::string>(played.begin() + 1, played.begin() + 4),
              (std::vector<std::string>{"Y", "X", "Y"}));
    EXPECT_EQ(p->currentSource.get() == sources[0] || p->currentSource.get() == sources[1], true);
}

TEST_F(MusicPlayerTest, StageMusicPlaysItsClipsOnAPlayerOfItsOwnAndNothingWhenAllAreMissing) {
    engine::GameObject* o = engine::GameObject::Create("Stage");
    o->SetActive(false);
    for (int i = 0; i < 2; ++i) o->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* music = o->AddComponent<StageMusic>();
    // Once the nulls are dropped the list is S1, S2, so the start at the second clip gives S2.
    music->musicForTheStage = {nullptr, engine::AudioClip::Create("S1", 1), nullptr, engine::AudioClip::Create("S2", 1)};
    o->SetActive(true);
    ASSERT_NE(music->musicPlayer.get(), nullptr);
    EXPECT_EQ(music->musicPlayer->gameObject(), o);
    Step(2);
    EXPECT_EQ(music->musicForTheStage.size(), 2u);
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played()[0], "S2");

    engine::Destroy(o);
    Step();
    // Cleared after the first stage is gone, so the final check sees only what the empty stage
    // starts.
    log.str("");
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<StageMusic>()->musicForTheStage = {nullptr, nullptr};
    empty->SetActive(true);
    Step(2);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace tavlin::test
