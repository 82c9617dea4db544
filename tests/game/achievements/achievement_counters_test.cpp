// The five mistake counters: their allowances, records, restore rules and duplicates, and the
// light counter's own counting on the girl's state changes.
#include <gtest/gtest.h>

#include <functional>

#include "game/achievements/achievement_counters.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_light_girl.h"
#include "tests/game/achievements/achievements_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// What the tests need of a counter class, behind one face.
struct CounterCase {
    const char* name;
    const char* serviceId;  // of its default achievement
    int allowed;            // its default allowance
    const char* recordKey;
    // The expected log text up to the object's name, which the test appends: for Dance and an
    // object called Second it looks for "DanceAchievementCounter duplicates on Second".
    const char* duplicateLine;
    // Which count survives a restore. With Larger a saved count replaces the present one only if
    // it is greater; with Saved it replaces it even when it is lower.
    enum class Restore { Larger, Saved } restore;
    std::function<engine::Behaviour*(engine::GameObject*)> add;
    // Returns a reference into the component, so a test can set the count and later read what the
    // counter made of it. The reference is valid only as long as the component lives.
    std::function<int&(engine::Behaviour*)> count;
    std::function<void(engine::Behaviour*)> submit;
    std::function<engine::Behaviour*()> instance;
};

// Wraps functions typed on T into ones typed on Behaviour, so that counters of different classes
// fit one table. T has to be named at the call: it cannot be deduced from lambdas, and once it is
// fixed the captureless lambdas convert to the function pointers. The static_casts hold only for a
// behaviour made by the same row's add.
template <class T>
CounterCase Case(const char* name, const char* serviceId, int allowed, const char* key, const char* line,
                 CounterCase::Restore restore, int& (*count)(T*), void (*submit)(T*)) {
    return {name, serviceId, allowed, key, line, restore,
            [](engine::GameObject* o) -> engine::Behaviour* { return o->AddComponent<T>(); },
            [count](engine::Behaviour* b) -> int& { return count(static_cast<T*>(b)); },
            [submit](engine::Behaviour* b) { submit(static_cast<T*>(b)); },
            []() -> engine::Behaviour* { return T::instance(); }};
}

// One row per counter class; each parameterised test runs once for each row. The duplicate lines
// are written out in full because their wording differs, as in the light counter's, which puts the
// word Duplicate first. The light counter also submits through SetAchievement where the others use
// Submit.
const CounterCase kCounters[] = {
    Case<DanceAchievementCounter>("Dance", "ACH_09_JIVE", 3, "cumulativeMistakes", "DanceAchievementCounter duplicates on ",
                                  CounterCase::Restore::Larger,
                                  [](DanceAchievementCounter* c) -> int& { return c->cumulativeMistakes; },
                                  [](DanceAchievementCounter* c) { c->Submit(); }),
    Case<ClearRunAchievementCounter>("ClearRun", "ACH_11_WALK_IN_THE_PARK", 2, "cumulativeSpotted",
                                     "ClearRunAchievementCounter duplicates on ", CounterCase::Restore::Larger,
                                     [](ClearRunAchievementCounter* c) -> int& { return c->cumulativeSpotted; },
                                     [](ClearRunAchievementCounter* c) { c->Submit(); }),
    Case<LightGirlAchievementCounter>("LightGirl", "ACH_15_AFRAID_OF_THE_DARK", 1, "numberOfTimesInState",
                                      "Duplicate LightGirlAchievementCounter on ", CounterCase::Restore::Saved,
                                      [](LightGirlAchievementCounter* c) -> int& { return c->numberOfTimesInState; },
                                      [](LightGirlAchievementCounter* c) { c->SetAchievement(); }),
    Case<BikeAchievementCounter>("Bike", "ACH_20_NO_HANDS", 1, "cumulativeMistakes", "BikeAchievementCounter duplicates on ",
                                 CounterCase::Restore::Saved,
                                 [](BikeAchievementCounter* c) -> int& { return c->cumulativeMistakes; },
                                 [](BikeAchievementCounter* c) { c->Submit(); }),
    Case<FishAchievmentCounter>("Fish", "ACH_16_DROWNED_FISH", 4, "cumulativeMistakes", "FishAchievementCounter duplicates on ",
                                CounterCase::Restore::Saved,
                                [](FishAchievmentCounter* c) -> int& { return c->cumulativeMistakes; },
                                [](FishAchievmentCounter* c) { c->Submit(); }),
};

class AchievementCounterTest : public AchievementsTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    // Adds the current row's counter to a new object. The name matters in the duplicate test,
    // where it has to turn up in the logged line.
    engine::Behaviour* Counter(const std::string& name = "Counter") {
        engine::Behaviour* b = GetParam().add(engine::GameObject::Create(name));
        // The clear-run counter has no default: its stage authors the id and allowance.
        if (auto* clear = dynamic_cast<ClearRunAchievementCounter*>(b)) {
            clear->achievementName = "com.brintel.walkinthepark";
            // Has to equal the row's allowance of 2, since the tests take the limit from the row:
            // 3 must be refused and 2 reported.
            clear->maxTimeSpotted = 2;
        }
        return b;
    }
};

TEST_P(AchievementCounterTest, ReportsWithinItsAllowanceKeepsItsCountAndCanBeSubmittedAgain) {
    const CounterCase& c = GetParam();
    ServiceFile(true);
    Manager();
    engine::Behaviour* counter = Counter();
    // Gives the manager frames to sign in. A manager that is not signed in drops reports, so
    // without this the zero expected below would prove nothing.
    Step(4);
    int& count = c.count(counter);
    // The allowance is inclusive. For Dance it is 3, so a count of 4 reports nothing and a count
    // of exactly 3 reports once. The refused submit comes first to show that it does not block the
    // later one.
    count = c.allowed + 1;
    c.submit(counter);
    Step(2);
    EXPECT_EQ(Reports(c.serviceId), 0) << "one over the allowance";
    EXPECT_EQ(count, c.allowed + 1) << "submitting keeps the count";
    count = c.allowed;
    c.submit(counter);
    Step(2);
    EXPECT_EQ(Reports(c.serviceId), 1);
    // The service file began with an empty list, so an entry here can only come from the accepted
    // submit.
    ASSERT_FALSE(Fake().achievements().empty());
    EXPECT_TRUE(Fake().achievements().back().completed);
}

TEST_P(AchievementCounterTest, SavesItsCountAloneAndRestoresByItsRule) {
    const CounterCase& c = GetParam();
    engine::Behaviour* counter = Counter();
    auto* saving = dynamic_cast<ISaveState*>(counter);
    ASSERT_NE(saving, nullptr);
    int& count = c.count(counter);
    count = 2;
    // Compares the whole text, so a further field in the record fails the test as well; for Dance
    // it must be exactly {"cumulativeMistakes":2}.
    EXPECT_EQ(saving->ProcessSave(), std::string("{\"") + c.recordKey + "\":2}");

    const bool larger = c.restore == CounterCase::Restore::Larger;
    // Within this test the name hides the fixture's Step function, so no frames can be run below
    // this line without qualifying the call.
    struct Step { int saved; int expectedLarger; int expectedSaved; };
    // Each restore starts from a count of 2. A saved 1 leaves 2 under Larger but gives 1 under
    // Saved, 5 wins under both, and 0 shows that Saved accepts a zero instead of taking it for a
    // missing value.
    for (auto [saved, ifLarger, ifSaved] : {Step{1, 2, 1}, Step{5, 5, 5}, Step{0, 2, 0}}) {
        count = 2;
        saving->RestoreFromSave(std::string("{\"") + c.recordKey + "\":" + std::to_string(saved) + "}");
        EXPECT_EQ(count, larger ? ifLarger : ifSaved) << "restored from " << saved;
    }
    count = 3;
    saving->RestoreFromSave("");
    EXPECT_EQ(count, 3) << "an empty text changes nothing";
    // Opened after the valid restores, so the single error counted below belongs to the damaged
    // record.
    LogCapture log;
    saving->RestoreFromSave(std::string("{\"") + c.recordKey + "\":\"many\"}");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(log.Count(LogType::Error), 1) << "a damaged record is logged and skipped";
}

TEST_P(AchievementCounterTest, ASecondCounterLogsAndRemovesItselfOnly) {
    const CounterCase& c = GetParam();
    engine::Behaviour* first = Counter();
    LogCapture log;
    engine::Behaviour* second = Counter("Second");
    // The Refs turn false once their targets are destroyed, which the raw pointer cannot show.
    // They are taken before the frame in which the second counter goes.
    engine::Ref<engine::Behaviour> secondRef = second;
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    Step();
    EXPECT_TRUE(log.Contains(LogType::Error, std::string(c.duplicateLine) + "Second"));
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(secondObject) << "the component only";
    EXPECT_EQ(c.instance(), first);
    // A destroyed counter reads as absent: the next stage's registers in its place.
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(c.instance(), nullptr);
    engine::Behaviour* next = Counter("Next stage");
    // No frame is run before this check: a counter has to register while it is being added.
    EXPECT_EQ(c.instance(), next);
}

// The row's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Counters, AchievementCounterTest, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.name); });

class LightGirlCounterTest : public AchievementsTest {};

// A state of its own kind that still counts as the light state.
class DeeperDark : public State_LightGirl {};

TEST_F(LightGirlCounterTest, CountsEachEntryIntoTheLightStateOrADerivedOne) {
    CharacterControler* girl = Girl();
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<LightGirlAchievementCounter>();
    // The counter needs frames to find the girl and subscribe before her state changes; the three
    // switches that follow run without a frame between them.
    Step(2);
    LogCapture log;
    girl->stateMachine->SwitchState(std::make_shared<State_LightGirl>());
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    girl->stateMachine->SwitchState(std::make_shared<DeeperDark>());
    // The switch to free move adds nothing, and the derived state counts like its base: 1 + 0 + 1
    // = 2.
    EXPECT_EQ(counter->numberOfTimesInState, 2);
    EXPECT_TRUE(log.Contains("incrementing"));

    // Once the counter is gone its handler is too.
    engine::Destroy(counter->gameObject());
    Step();
    EXPECT_EQ(girl->stateMachine->OnStateChange.size(), 1u) << "the controller's own log handler stays";
}

TEST_F(LightGirlCounterTest, WithoutAGirlItLogsAndCountsNothing) {
    LogCapture log;
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<LightGirlAchievementCounter>();
    Step(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "LightGirlAchievementCounter on Counter finds no girl"));
    EXPECT_EQ(counter->numberOfTimesInState, 0);
    // A counter that never subscribed to a girl must get through its own destruction too.
    engine::Destroy(counter->gameObject());
    Step();
}

}  // namespace
}  // namespace tavlin::test
