// The timeline clips that call into the game: the hand-over of a child, an enemy or nothing to
// the cutscene for the clip's length, and the action clip that fires once per timeline run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/playable_director.h"
#include "engine/animation/timeline.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/actions/cutscene/cutscene_clips.h"
#include "game/character_states/state_cutscene.h"
#include "game/character_states/state_wait.h"
#include "game/enemies/ai_scripted_states.h"
#include "game/tavlin_game.h"
#include "tests/game/counting_action.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

// One clip of `type` from 0 for `duration` seconds whose exposed field names "target".
std::shared_ptr<const engine::TimelineAsset> OneClip(const std::string& type, const std::string& field, double duration,
                                                     double total) {
    // std::to_string writes six decimals, so 0.5 becomes 0.500000, which is still a valid JSON
    // number. The field named by the caller is mapped to the reference name "target", not to an
    // object; the director supplies the object when the timeline plays.
    return engine::TimelineAsset::Parse(R"({"name": "t", "duration": )" + std::to_string(total) +
                                            R"(, "tracks": [{"name": "A", "clips": [{"name": "c", "start": 0, "duration": )" +
                                            std::to_string(duration) + R"(, "type": ")" + type + R"(", "exposed": {")" +
                                            field + R"(": "target"}}]}]})",
                                        "t.json");
}

// Plays timelines holding a single clip on a PlayableDirector and checks what the clip does to the
// object bound to it. PlayOn ties that object to the name used by OneClip and starts the director;
// the tests then step frames and stop, pause or resume in between. One test covers handing an
// object to the cutscene and giving it back, the other covers how often an action clip fires.
class CutsceneClipsTest : public EnemyTest {
protected:
    // The clip types are registered before any timeline names them. A new director is made on
    // every call, so a test that calls this again for each row does not inherit a running
    // timeline.
    void SetUp() override {
        EnemyTest::SetUp();
        RegisterCutsceneClips();
        engine::GameObject* o = engine::GameObject::Create("Director");
        director = o->AddComponent<engine::PlayableDirector>();
    }
    // The time scale and the gameplay pause are global and would leak into later tests, so both
    // are reset before the base fixture is taken down.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        TavlinGame::gameplayPaused(false);
        EnemyTest::TearDown();
    }
    // The reference is bound before Play because the clip starts at time 0 and needs its object as
    // soon as it activates.
    void PlayOn(engine::Object* target, const std::string& type, const std::string& field, double duration = 0.5,
                double total = 2) {
        director->SetReferenceValue("target", target);
        director->Play(OneClip(type, field, duration, total));
    }
    engine::PlayableDirector* director = nullptr;
};

// Adding a half before the cast rounds to the nearest whole frame. A quotient of 14.9999 gives 15
// instead of being cut to 14.
int Frames(float seconds) { return static_cast<int>(seconds / engine::Engine::kHeadlessFrame + 0.5f); }

TEST_F(CutsceneClipsTest, HandOversAsTheGateTheTargetAndTheTimelineAllow) {
    enum class Target { Child, Enemy, ChildAndEnemy, Nothing };
    enum class During { Nothing, GateShut, TimeScaleZero, StopHalfway, PauseAndResume, TakenMeanwhile };
    struct Case {
        const char* what;
        Target target;
        During during;
        bool handedOver;  // in the cutscene's state a quarter second in
        bool backAtOnce;  // given back by the time the clip's time has passed
    };
    const Case cases[] = {
        {"a child", Target::Child, During::Nothing, true, true},
        {"an enemy", Target::Enemy, During::Nothing, true, true},
        {"a child that is also an enemy is a child", Target::ChildAndEnemy, During::Nothing, true, true},
        {"an object without a controller", Target::Nothing, During::Nothing, false, true},
        {"the gate shut at activation", Target::Child, During::GateShut, false, true},
        {"time standing still stretches it", Target::Child, During::TimeScaleZero, true, false},
        {"a timeline stopped halfway", Target::Child, During::StopHalfway, true, true},
        {"a timeline paused and resumed", Target::Child, During::PauseAndResume, true, true},
        {"a child switched elsewhere meanwhile stays there", Target::Child, During::TakenMeanwhile, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        engine::LogCapture log;
        CharacterControler* child = nullptr;
        EnemyController* enemy = nullptr;
        engine::GameObject* target = nullptr;
        if (c.target == Target::Child) child = Walker("Boy", CharacterType::boy, true);
        if (c.target == Target::Enemy) enemy = Guard(0);
        // Both controllers sit on one object. The helpers below ask the child first, so this row
        // passes only if the clip treats the object as a child.
        if (c.target == Target::ChildAndEnemy) {
            enemy = Guard(0);
            child = enemy->gameObject()->AddComponent<CharacterControler>();
        }
        target = child ? child->gameObject() : enemy ? enemy->gameObject() : engine::GameObject::Create("Crate");
        // Lets the controllers take up their first states, so that the state recorded next is a
        // settled one.
        Step(2);
        const ChildStatePtr childBefore = child ? child->currentState() : nullptr;
        auto inCutscene = [&] {
            if (child) return child->IsInState<State_Cutscene>();
            return enemy && CurrentAs<AI_CutsceneState>(enemy) != nullptr;
        };
        // A child gets the very state it had; an enemy's own step may have moved on from it.
        auto givenBack = [&] {
            if (child) return child->currentState() == childBefore;
            // With neither a child nor an enemy there is nothing to give back, which counts as
            // given back.
            return !enemy || (Current(enemy) && !CurrentAs<AI_CutsceneState>(enemy));
        };

        // The gate is shut only for the step in which the clip activates. It opens again while the
        // clip is still running, so the row also shows that a missed hand-over is not made up
        // later.
        if (c.during == During::GateShut) TavlinGame::gameplayPaused(true);
        PlayOn(target, "PrepareForCutscenePlayable", "objectToDisable");
        Step(1);
        if (c.during == During::GateShut) TavlinGame::gameplayPaused(false);
        // Set after the first step, so the clip is already active when time stops.
        if (c.during == During::TimeScaleZero) engine::Time::SetTimeScale(0);
        // A quarter second in is about the middle of the half-second clip.
        Step(Frames(0.25f));
        EXPECT_EQ(inCutscene(), c.handedOver);
        if (c.during == During::StopHalfway) director->Stop();
        // The child now has a state that is neither the cutscene's nor the one recorded before it.
        // When the clip ends it must leave that state in place, which is why this row expects
        // backAtOnce to be false.
        if (c.during == During::TakenMeanwhile) child->stateMachine->SwitchState(std::make_shared<State_Wait>());
        if (c.during == During::PauseAndResume) {
            director->Pause();
            Step(2);
            director->Resume();
        }
        // Together with the quarter second before, this is about 0.75 seconds, well past the
        // clip's end at 0.5, even for the row that lost two steps to the pause.
        Step(Frames(0.5f));
        EXPECT_EQ(givenBack(), c.backAtOnce);
        // The warning belongs to an object with no controller. A shut gate also prevents the
        // hand-over, but must do so silently.
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "The object to deactivate is incorrect or null"),
                  c.target == Target::Nothing);
        if (c.during == During::TakenMeanwhile) {
            EXPECT_TRUE(child->IsInState<State_Wait>());
        }
        if (c.during == During::TimeScaleZero) {
            engine::Time::SetTimeScale(1);
            // Frozen time held the clip open; half a second of running time is enough to finish
            // it.
            Step(Frames(0.5f));
            EXPECT_TRUE(givenBack()) << "once time runs again";
        }
    }
}

TEST_F(CutsceneClipsTest, TheActionClipFiresOncePerRunOfItsTimeline) {
    auto* action = engine::GameObject::Create("Action")->AddComponent<CountingAction>();
    // The clip lasts one second and the steps below are few, so the playhead stays inside it and a
    // repeated run cannot come from entering the clip twice.
    PlayOn(action, "GamplayActionPlayable", "gameplayAction", 1, 2);
    Step(2);
    EXPECT_EQ(action->runs, 1);
    // The clip has no triggering object to pass on, so the action gets null.
    EXPECT_EQ(action->lastCaller, nullptr);
    director->Pause();
    Step(2);
    director->Resume();
    Step(2);
    EXPECT_EQ(action->runs, 1) << "a resume is no new run";
    director->Stop();
    // Play without an argument starts the same timeline again, which counts as a new run.
    director->Play();
    Step(2);
    EXPECT_EQ(action->runs, 2) << "a restart is";
    // With the gate shut at activation it waits for the next activation that finds it open.
    director->Stop();
    TavlinGame::gameplayPaused(true);
    director->Play();
    Step(2);
    TavlinGame::gameplayPaused(false);
    // The shut gate used up an activation without firing, and opening it does not fire the action
    // by itself.
    EXPECT_EQ(action->runs, 2);
    director->Pause();
    // Here a resume does fire: this run has not had its action yet. Earlier the same pause and
    // resume added nothing because the run had already fired.
    director->Resume();
    Step(2);
    EXPECT_EQ(action->runs, 3);
}

}  // namespace
}  // namespace tavlin::test
