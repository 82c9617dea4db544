// The debug sound logger and the listener agents.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "game/audio/audio_agent.h"
#include "game/audio/sound_logger.h"
#include "tests/game/audio/audio_fixture.h"

namespace tavlin::test {
namespace {

// Checks two sets of shared state reached through static calls: the sounds logged for each
// animation, and the list of listener agents with its current one. Components join when their
// objects come alive, and the tests step the engine where one has to be gone before the next
// check.
class SoundLoggerTest : public AudioTest {};

TEST_F(SoundLoggerTest, OneLoggerKeepsEachAnimationsSoundsOnceInOrder) {
    SoundLogger::LogSound("Walk", "Play_footstep");  // no logger yet: nothing
    engine::GameObject* o = engine::GameObject::Create("Logger");
    auto* first = o->AddComponent<SoundLogger>();
    engine::GameObject::Create("Other")->AddComponent<SoundLogger>();
    Step();
    EXPECT_EQ(SoundLogger::soundLogger(), first);
    // The second logger removes only its component; its object must remain, since Find's result is
    // used here.
    EXPECT_EQ(engine::GameObject::Find("Other")->GetComponent<SoundLogger>(), nullptr);
    SoundLogger::LogSound("Walk", "Play_footstep");
    SoundLogger::LogSound("Jump", "Play_jump");
    SoundLogger::LogSound("Walk", "Play_footstep");
    SoundLogger::LogSound("Walk", "Play_scrape");
    // Animations keep the order of their first sound. Play_scrape joins Walk although Jump was
    // logged in between, and the repeated Play_footstep is dropped.
    EXPECT_EQ(SoundLogger::SessionText(),
              "\n\nAnimation: Walk\nPlayed Sounds\n    Play_footstep\n    Play_scrape\n"
              "\n\nAnimation: Jump\nPlayed Sounds\n    Play_jump\n");
#ifdef NDEBUG
    // Release builds never write into the user's folders.
    LogLines warnings(engine::LogType::Warning);
    SoundLogger::SaveToFile();
    EXPECT_EQ(warnings.lines, std::vector<std::string>{"SoundLogger.SaveToFile writes only in debug builds"});
#endif
}

TEST_F(SoundLoggerTest, AgentsWithAListenerAreListedAndOnlyTheCurrentOneIsEnabled) {
    auto agent = [](const std::string& name, bool listener) {
        engine::GameObject* o = engine::GameObject::Create(name);
        // Inactive until the listener is added, so the agent finds it when it comes alive.
        o->SetActive(false);
        if (listener) o->AddComponent<engine::AudioListener>();
        auto* a = o->AddComponent<AudioAgent>();
        o->SetActive(true);
        return a;
    };
    AudioAgent* boy = agent("BoyRig", true);
    AudioAgent* girl = agent("GirlRig", true);
    agent("Deaf", false);
    // The agent without a listener is left out.
    ASSERT_EQ(AudioAgent::agents().size(), 2u);
    AudioAgent::SetCurrent(nullptr);
    EXPECT_EQ(AudioAgent::current(), nullptr);
    // With no current agent the distance is infinite, even for a null argument.
    EXPECT_EQ(AudioAgent::DistanceToCurrentAgent(nullptr), std::numeric_limits<float>::infinity());
    AudioAgent::SetCurrent(girl);
    EXPECT_FALSE(boy->enabled());
    EXPECT_TRUE(girl->enabled());
    // The boy's agent is disabled by now, and destroying it must still take it off the list.
    engine::Destroy(boy->gameObject());
    Step();
    EXPECT_EQ(AudioAgent::agents().size(), 1u);
}

}  // namespace
}  // namespace tavlin::test
