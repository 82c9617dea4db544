// The camera shake: the steps of a series, the container that carries the offset, presets and
// the timer that fires the first preset every period.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_shake.h"
#include "game/camera/follow/shake_at_timer.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

// Builds a camera at (3, 2) with one preset, "rumble", and checks the shake from its data to its
// effect. A series is computed first, as step lengths with matching offsets drawn from the seeded
// random generator. The shake then plays such steps on a container that is the camera's parent, so
// the camera's own local position stays unchanged. Presets, direct calls and the timer component
// are different ways to start it.
class CameraShakeTest : public CameraExtensionTest {
protected:
    void SetUp() override {
        CameraExtensionTest::SetUp();
        cam = MakeFollowCamera({.x = 3, .y = 2,
                                .components = {R"({"type": "PelvornShake", "fields": {"ShakePresets": [
                                    {"Name": "rumble", "Strength": [0.5, 0.5, 0], "Duration": 0.5, "Vibrato": 4}]}})"}});
        shake = cam->GetComponent<PelvornShake>();
    }
    Pelvorn* cam = nullptr;
    PelvornShake* shake = nullptr;
};

// Step lengths grow as 1, 2, 3 and so on, scaled to fill the duration: vibrato 3 over one second
// has weights 1 + 2 + 3 + 4 = 10 and gives 0.1, 0.2, 0.3 and 0.4. A vibrato of 0 counts as 1,
// which is why the first two cases expect the same two steps.
TEST_F(CameraShakeTest, ASeriesHasVibratoPlusOneGrowingStepsEndingAtRest) {
    struct Case {
        int vibrato;
        std::vector<float> durations;
    };
    for (Case c : {Case{0, {1.f / 3, 2.f / 3}}, Case{1, {1.f / 3, 2.f / 3}}, Case{3, {0.1f, 0.2f, 0.3f, 0.4f}}}) {
        SCOPED_TRACE(c.vibrato);
        engine::Random::InitState(7);
        const PelvornShake::Series s = shake->BuildSeries(1, {1, 1}, c.vibrato, 0.1f, -1, {});
        ASSERT_EQ(s.durations.size(), c.durations.size());
        for (size_t i = 0; i < c.durations.size(); ++i) EXPECT_NEAR(s.durations[i], c.durations[i], 1e-5f);
        EXPECT_EQ(s.offsets.back(), (engine::Vector3{})) << "the last step returns to rest";
        for (size_t i = 0; i + 1 < s.offsets.size(); ++i) {
            EXPECT_LE(std::fabs(s.offsets[i].x), 1 + 1e-5f) << "each axis within its strength";
            EXPECT_LE(std::fabs(s.offsets[i].y), 1 + 1e-5f);
            EXPECT_GT(s.offsets[i].magnitude(), 0.1f);
        }
        // The first build used up random numbers, so the generator must be seeded again before the
        // same offsets can come out.
        engine::Random::InitState(7);
        EXPECT_EQ(shake->BuildSeries(1, {1, 1}, c.vibrato, 0.1f, -1, {}).offsets, s.offsets) << "seeded: repeatable";
    }
    // No randomness: each step points straight back, weaker each time, clamped per axis.
    const PelvornShake::Series s = shake->BuildSeries(1, {1, 1}, 3, 0, 0, {});
    // With vibrato 3 there are four steps, and each is a quarter of the strength weaker than the
    // one before with its sign turned: 1, -0.75, 0.5, then rest.
    EXPECT_NEAR(s.offsets[0].x, 1, 1e-5f);
    EXPECT_NEAR(s.offsets[1].x, -0.75f, 1e-4f);
    EXPECT_NEAR(s.offsets[2].x, 0.5f, 1e-4f);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(s.offsets[i].y, 0, 1e-4f);
    for (float d : shake->BuildSeries(0, {1, 1}, 3, 0, 0, {}).durations) EXPECT_EQ(d, 0) << "no time: empty steps";
}

// A preset's Vibrato from outside data: one beyond the limit is logged and clamped (the
// largest int would overflow, a hundred million would take seconds to build).
TEST_F(CameraShakeTest, AHugeVibratoIsClampedAndLogged) {
    for (int vibrato : {2147483647, 100000000}) {
        engine::LogCapture log;
        const PelvornShake::Series s = shake->BuildSeries(1, {1, 1}, vibrato, 0.1f, -1, {});
        EXPECT_EQ(s.durations.size(), static_cast<size_t>(PelvornShake::kMaxVibrato) + 1);
        // The message must name the value asked for, not the limit it was cut to. The capture
        // lives inside the loop, so each value has to log its own.
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Vibrato " + std::to_string(vibrato)));
    }
}

TEST_F(CameraShakeTest, TheContainerCarriesTheShakeAndSettlesBack) {
    engine::Transform* container = shake->shakeParent();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->name(), "PelvornShakeContainer");
    EXPECT_EQ(cam->transform()->parent(), container);
    int completed = 0;
    // The lambda holds a reference to the local counter, so the event may be raised only while
    // this test runs.
    shake->OnShakeCompleted.Subscribe([&] { ++completed; });
    shake->ShakeUsingPreset("rumble");
    float furthest = 0;
    // Ten steps of 1/30 s stay within the preset's 0.5 s. The largest offset is kept because one
    // sample may fall close to zero as the shake swings through rest.
    for (int i = 0; i < 10; ++i) {
        Step();
        furthest = std::max(furthest, container->localPosition().magnitude());
        EXPECT_NEAR(cam->LocalPosition().x, 3, 1e-4f) << "the camera's own position is untouched";
    }
    EXPECT_GT(furthest, 0.05f);
    Step(60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(shake->shaking());
    EXPECT_LT(container->localPosition().magnitude(), 1e-4f);

    shake->RestoreFromSave(shake->ProcessSave());
    // The shake stores no state of its own: its record is a fixed word, and restoring from it must
    // not wrap the camera in a second container.
    EXPECT_EQ(shake->ProcessSave(), "Nothing");
    EXPECT_EQ(cam->transform()->parent(), container) << "a restore keeps the one container";

    shake->Shake(0, {1, 1}, 3, 0.1f, -1, {}, 0.1f, false);
    Step(5);
    EXPECT_TRUE(std::isfinite(container->localPosition().x)) << "a shake of no time gives no step";
    // A shake of zero length still raises its completed event, so a caller waiting for the end is
    // not left hanging.
    EXPECT_EQ(completed, 2);
}

TEST_F(CameraShakeTest, MissingPresetsWarnAndAMissingShakeIsAnError) {
    engine::LogCapture log;
    // There is one preset, so 0 is the only valid index; 1 is just past the end and -1 just below
    // the start. Each of the three calls warns once.
    shake->ShakeUsingPreset(1);
    shake->ShakeUsingPreset(-1);
    shake->ShakeUsingPreset("none");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Could not find a shake preset with the index: -1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Could not find a shake preset with the name: none"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(PelvornShake::Instance(), shake);
    // From here the fixture's shake pointer dangles and must not be used. Asking for the instance
    // now gives null and logs the error.
    engine::DestroyNow(shake);
    EXPECT_EQ(PelvornShake::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Pelvorn does not have a Shake extension."));
}

TEST_F(CameraShakeTest, ATimerRestoredThreeSecondsIntoTenShakesSevenSecondsLater) {
    engine::GameObject* o = engine::GameObject::Create("Rumble");
    auto* timer = o->AddComponent<ShakeAtTimer>();
    timer->shake = shake;
    timer->RestoreFromSave(R"({"timer":10,"currentTime":3,"enabled":true})");
    EXPECT_EQ(timer->ProcessSave(), R"({"timer":10.0,"currentTime":3.0,"enabled":true})");
    // Seven seconds remain, or 210 steps of 1/30 s. After 205 the timer stands near 9.83; ten more
    // carry it past 10, and it starts again from zero.
    Step(205);
    EXPECT_FALSE(shake->shaking());
    Step(10);
    EXPECT_TRUE(shake->shaking());
    EXPECT_LT(timer->currentTime, 0.5f);
}

TEST_F(CameraShakeTest, TheTimerShakesOnceItIsPastItsTimeNotWhenItReachesIt) {
    engine::GameObject* o = engine::GameObject::Create("Rumble");
    auto* timer = o->AddComponent<ShakeAtTimer>();
    timer->shake = shake;
    timer->timer = 1;
    Step(1, 0);  // the timer has started; no time has passed
    // 0.75 and 0.25 are exact in binary, so the sum is exactly 1 and the test can tell "past" from
    // "reached". The next step makes 1.25, which fires and sets the time to 0; the 0.25 left over
    // is not carried on.
    timer->currentTime = 0.75f;
    Step(1, 0.25f);
    ASSERT_FLOAT_EQ(timer->currentTime, 1);
    EXPECT_FALSE(shake->shaking());
    Step(1, 0.25f);
    EXPECT_TRUE(shake->shaking());
    EXPECT_FLOAT_EQ(timer->currentTime, 0);
}

}  // namespace
}  // namespace tavlin::test
