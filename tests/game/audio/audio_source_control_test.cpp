// Positional clips: the area's strict bounds and its tracked agents, volume and pan through the
// curves, busy sources and fades.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "game/audio/audio_agent.h"
#include "game/audio/audio_source_control.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

class AudioSourceControlTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }
    // An area at x 0 from -4 to 6, with two sources; volume rises to 1 towards the object,
    // pan flattens to 0.5 off centre at most.
    AudioSourceControl* Area(int sourceCount = 2) {
        engine::GameObject* o = engine::GameObject::Create("Area");
        o->SetActive(false);
        for (int i = 0; i < sourceCount; ++i) o->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        auto* c = o->AddComponent<AudioSourceControl>();
        c->leftBoundary = -4;
        c->rightBoundary = 6;
        c->topBoundary = 2;
        c->botBoundary = -2;
        c->volumeRolloff = engine::AnimationCurve::Linear(0, 0, 1, 1);
        c->flatingSound = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
        o->SetActive(true);
        return c;
    }
    static AudioAgent* Agent(float x, bool active = true) {
        engine::GameObject* o = engine::GameObject::Create("Agent");
        o->transform()->SetPosition({x, 0, 0});
        o->SetActive(false);
        o->AddComponent<engine::AudioListener>();
        auto* a = o->AddComponent<AudioAgent>();
        o->SetActive(active);
        return a;
    }
    static engine::AudioSource* First(AudioSourceControl* c) { return c->source[0].get(); }
};

TEST_F(AudioSourceControlTest, BoundsMendedAndPollingNoSlowerThanPhysics) {
    engine::GameObject* o = engine::GameObject::Create("Odd");
    o->SetActive(false);
    auto* c = o->AddComponent<AudioSourceControl>();
    c->leftBoundary = 3;
    c->rightBoundary = -3;
    c->topBoundary = -1;
    c->botBoundary = 1;
    c->updateInterval = 5;
    o->SetActive(true);
    EXPECT_EQ(c->rightBoundary, c->leftBoundary);  // the fix-up leaves them equal
    EXPECT_EQ(c->topBoundary, c->botBoundary);
    EXPECT_FLOAT_EQ(c->updateInterval, engine::Time::fixedDeltaTime());
}

TEST_F(AudioSourceControlTest, VolumeAndPanFollowTheAgentInsideAndSilenceOutside) {
    AudioSourceControl* c = Area();
    AudioAgent* agent = Agent(3);
    int entered = 0;
    c->_OnEnter += [&](AudioAgent*) { ++entered; };
    Step(3);
    ASSERT_EQ(c->trackedObjects.size(), 1u);
    struct Case {
        float x;
        bool inside;
        float volume, pan;
    };
    // d = x / bound; t = 1 - |d|; volume = t; pan: -(1 - flat(t)) right of the object.
    const Case cases[] = {
        {0, true, 1, 0},          // at the object: pan = 1 - |flat(1)| = 0
        {3, true, 0.5f, -0.25f},  // halfway right: heard on the left
        {-2, true, 0.5f, 0.25f},  // halfway left
        {6, false, 0, 0},         // on the bound: outside
        {-4.5f, false, 0, 0},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.x);
        agent->transform()->SetPosition({cs.x, 0, 0});
        Step(3);
        for (auto& s : c->source) {
            EXPECT_NEAR(s->volume(), cs.volume, 1e-4f);
            if (cs.inside) {
                EXPECT_NEAR(s->panStereo(), cs.pan, 1e-4f);
            }
        }
        EXPECT_EQ(c->objInTrigger.size(), cs.inside ? 1u : 0u);
    }
    EXPECT_EQ(entered, 1);
    c->volumeMultiplier = 0.5f;
    agent->transform()->SetPosition({0, 0, 0});
    Step(3);
    EXPECT_NEAR(First(c)->volume(), 0.5f, 1e-4f);
    EXPECT_EQ(entered, 2);  // back in from outside
}

TEST_F(AudioSourceControlTest, TrackedAtStartDisabledCountsOutsideInactiveNeverTracked) {
    AudioSourceControl* c = Area();
    AudioAgent* disabled = Agent(1);
    disabled->SetEnabled(false);
    Agent(1, false);  // inactive at start: never tracked
    Step(3);
    EXPECT_EQ(c->trackedObjects.size(), 1u);
    EXPECT_TRUE(c->objInTrigger.empty());
    disabled->SetEnabled(true);
    Step(3);
    EXPECT_EQ(c->objInTrigger.size(), 1u);
    // Destroyed while inside: it leaves, and the sources fall silent.
    engine::Destroy(disabled->gameObject());
    Step(3);
    EXPECT_TRUE(c->objInTrigger.empty());
    EXPECT_FLOAT_EQ(First(c)->volume(), 0);
}

TEST_F(AudioSourceControlTest, PlayTakesAFreeSourceAndStopOtherStopsAllFirst) {
    AudioSourceControl* c = Area();
    engine::AudioClip* clip = engine::AudioClip::Create("hit", 5);
    Step();
    EXPECT_FALSE(c->Play(nullptr));
    EXPECT_TRUE(c->Play(clip));
    EXPECT_TRUE(c->Play(clip));
    EXPECT_TRUE(c->source[1]->isPlaying());
    EXPECT_FALSE(c->Play(clip));  // both busy
    EXPECT_TRUE(c->Play(clip, true));
    EXPECT_TRUE(c->source[0]->isPlaying());
    EXPECT_FALSE(c->source[1]->isPlaying());
    AudioSourceControl* none = Area(0);
    EXPECT_FALSE(none->Play(clip));
}

TEST_F(AudioSourceControlTest, FadesScaleTheVolumeAndASecondFadeReplacesTheFirst) {
    AudioSourceControl* c = Area(1);
    Agent(0);
    engine::AudioClip* clip = engine::AudioClip::Create("loop", 10);
    Step(3);
    ASSERT_TRUE(c->Play(clip, false, true, 1));
    ASSERT_EQ(c->routines.size(), 1u);
    engine::RoutineHandle first = c->routines.begin()->second;
    Step(10);
    float faded = First(c)->volume();
    EXPECT_LT(faded, 1);
    c->StopAll();
    ASSERT_TRUE(c->Play(clip, false, true, 0));  // 0 s: silent at once, no NaN
    EXPECT_FALSE(first.running());
    EXPECT_FLOAT_EQ(First(c)->volume(), 0);
    Step(2);
    EXPECT_TRUE(c->routines.empty());
}

}  // namespace
}  // namespace tavlin::test
