/*
 * Plays small JSON movies from a temporary streaming assets folder and checks when VideoPlayer
 * raises its events, how its clock runs and how it fails. NewPlayer subscribes handlers that
 * append "name@frame" to events, and Frames advances that frame number as it steps the engine, so
 * a test can compare a whole timeline at once. A url ending in .mp4 is served here by the .json
 * file of the same name under Movies. Expected frame numbers rest on the 0.25 second step and the
 * one second movie.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/video/register_video.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class VideoPlayerTest : public test::EngineTest {
protected:
    fs::path root;
    std::string oldStreaming;
    std::vector<std::string> events;
    int frame = 0;

    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("tavlin_video_" + std::to_string(::getpid()));
        fs::create_directories(root / "Movies");
        oldStreaming = Application::streamingAssetsPath();
        Application::SetStreamingAssetsPath(root.string());
        WriteMovie("intro_01.json", R"({"duration": 1.0, "width": 1920, "height": 1080,
            "frames": [{"time": 0, "image": "a"}, {"time": 0.5, "image": "b"}]})");
    }
    void TearDown() override {
        Application::SetStreamingAssetsPath(oldStreaming);
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    void WriteMovie(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the movie is complete on
        // disk before a player reads it.
        std::ofstream(root / "Movies" / name) << text;
    }
    VideoPlayer* NewPlayer(const std::string& url) {
        auto* p = GameObject::Create("MovieCanvas")->AddComponent<VideoPlayer>();
        p->SetUrl(url);
        p->prepareCompleted.Subscribe([this](VideoPlayer*) { events.push_back("prepared@" + std::to_string(frame)); });
        p->started.Subscribe([this](VideoPlayer*) { events.push_back("started@" + std::to_string(frame)); });
        p->loopPointReached.Subscribe([this](VideoPlayer*) { events.push_back("end@" + std::to_string(frame)); });
        p->errorReceived.Subscribe([this](VideoPlayer*, const std::string&) { events.push_back("error@" + std::to_string(frame)); });
        return p;
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so events raised during the first step carry @1.
            ++frame;
            Step(1, dt);
        }
    }
};

TEST_F(VideoPlayerTest, PreparedTheFrameAfterThenStartedThenEndOncePastTheDuration) {
    VideoPlayer* p = NewPlayer(Application::streamingAssetsPath() + "/Movies/intro_01.mp4");
    p->Prepare();
    EXPECT_FALSE(p->isPrepared());
    Frames(1);
    EXPECT_TRUE(p->isPrepared());
    EXPECT_EQ(p->width(), 1920);
    p->Play();
    Frames(1);
    EXPECT_EQ(p->currentFrame(), "a");
    Frames(2);
    EXPECT_EQ(p->currentFrame(), "b");
    EXPECT_TRUE(p->isPlaying());
    Frames(2);
    EXPECT_FALSE(p->isPlaying());
    // Playback starts at time 0 in frame 2, and each later frame adds 0.25: "b" shows at 0.5 in
    // frame 4, and 1.0 is reached in frame 6.
    EXPECT_EQ(events, (std::vector<std::string>{"prepared@1", "started@2", "end@6"}));
}

TEST_F(VideoPlayerTest, PlayWithoutPrepareAndPlayFromThePreparedHandler) {
    VideoPlayer* p = NewPlayer("intro_01.mp4");
    p->Play();
    Frames(6);
    VideoPlayer* q = NewPlayer("intro_01.mp4");
    // Subscribed after NewPlayer's recording handler. The expected list needs "prepared" recorded
    // before this Play() leads to "started", both in frame 7.
    q->prepareCompleted.Subscribe([](VideoPlayer* v) { v->Play(); });
    q->Prepare();
    Frames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared@1", "started@1", "end@5", "prepared@7", "started@7",
                                                "end@11"}));
}

TEST_F(VideoPlayerTest, TheClockRunsOnScaledTimeAndLoops) {
    VideoPlayer* p = NewPlayer("intro_01.mp4");
    p->SetLooping(true);
    p->Play();
    Frames(1);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_DOUBLE_EQ(p->time(), 0);
    Time::SetTimeScale(1);
    Frames(9);
    EXPECT_TRUE(p->isPlaying());
    // Frames 2 to 11 pass at scale 0 and add nothing. The clock then needs four frames a round,
    // ending in 15 and 19, and looping raises no second "started".
    EXPECT_EQ(events, (std::vector<std::string>{"prepared@1", "started@1", "end@15", "end@19"}));
}

TEST_F(VideoPlayerTest, PauseKeepsTheTimeAndResumesWithoutANewStart) {
    VideoPlayer* p = NewPlayer("intro_01.mp4");
    p->Play();
    Frames(3);
    p->Pause();
    Frames(5);
    EXPECT_DOUBLE_EQ(p->time(), 0.5);
    p->Play();
    Frames(2);
    p->SetDirectAudioVolume(0, 0);
    EXPECT_EQ(p->GetDirectAudioVolume(0), 0);
    p->Stop();
    EXPECT_FALSE(p->isPrepared());
    EXPECT_DOUBLE_EQ(p->time(), 0);
    // Time stands at 0.5 after frame 3 and holds through frame 8, so two more frames reach the end
    // in frame 10. Stop adds no event.
    EXPECT_EQ(events, (std::vector<std::string>{"prepared@1", "started@1", "end@10"}));
}

TEST_F(VideoPlayerTest, MissingOrBadMoviesGiveAnErrorAndAreNeverPrepared) {
    WriteMovie("text.json", "not json");
    WriteMovie("empty.json", "{}");
    WriteMovie("negative.json", R"({"duration": -1})");
    WriteMovie("size.json", R"({"duration": 1, "width": "wide"})");
    WriteMovie("frames.json", R"({"duration": 1, "frames": [{"time": 0.5, "image": "b"}, {"time": 0, "image": "a"}]})");
    const char* urls[] = {"missing.mp4", "text.mp4",    "empty.mp4", "negative.mp4",   "size.mp4",
                          "frames.mp4",  "../x.mp4",    "",          "/etc/passwd.mp4", "a b.mp4"};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        LogCapture log;
        events.clear();
        VideoPlayer* p = NewPlayer(url);
        p->Play();
        Frames(3);
        EXPECT_FALSE(p->isPrepared());
        EXPECT_FALSE(p->isPlaying());
        // The frame count runs on across urls, so frame - 2 is the first of the three steps just
        // made: 1, then 4, then 7. Players from earlier rounds still exist, and a repeated error
        // from one of them would break this exact match.
        EXPECT_EQ(events, (std::vector<std::string>{"error@" + std::to_string(frame - 2)}));
        EXPECT_TRUE(log.Contains(LogType::Error, "VideoPlayer"));
    }
}

TEST_F(VideoPlayerTest, ReadsItsFieldsFromScenes) {
    RegisterVideoComponents();
    auto roots = LoadSceneText(R"({"objects": [{"id": "m", "name": "Movie", "components": [
        {"type": "VideoPlayer", "id": "v", "fields": {"url": "intro_01.mp4", "targetTexture": "MovieTexture"}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* p = roots[0]->GetComponent<VideoPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->url(), "intro_01.mp4");
    EXPECT_EQ(p->targetTexture(), "MovieTexture");
    // The scene leaves looping out, so this checks the default.
    EXPECT_FALSE(p->isLooping());
}

}  // namespace
}  // namespace engine
