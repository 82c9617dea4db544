// The achievement manager on the fake game service: sign-in, loading and mapping, reports and
// the answers to them, increments, and a second manager.
#include <gtest/gtest.h>

#include "tests/game/achievements/achievements_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// Runs a manager against the fake service and checks both ends: what the manager holds in its list
// and what the service received. A test writes the service's file first, then creates the manager,
// and steps frames until sign-in and loading are over; calls made after that need further frames
// before their answers arrive. The manager's list uses the game's own ids and the service uses its
// identifiers, so most checks also cover the mapping between them. The two lists can differ,
// because the manager records only part of what it sends.
class AchievementManagerTest : public AchievementsTest {};

TEST_F(AchievementManagerTest, SignsInLoadsAndMapsTheServiceIdentifiersBack) {
    ServiceFile(true, R"([{"id": "ACH_09_JIVE", "percent": 40}, {"id": "SOMETHING_ELSE", "percent": 100,
                          "completed": true}])");
    LogCapture log;
    AchievementManager* manager = Manager();
    int raised = 0;
    // Subscribed before the first frame is stepped, so the event cannot have been raised unseen.
    manager->OnAuthenticateCompletedEvent.Subscribe([&] { ++raised; });
    Step(4);
    EXPECT_TRUE(manager->loginSuccessful);
    EXPECT_TRUE(log.Contains("success"));
    EXPECT_EQ(Fake().promptsShown(), 0) << "already signed in";
    ASSERT_EQ(manager->achievements().size(), 2u);
    EXPECT_EQ(manager->achievements()[0].id, "com.brintel.jive");
    EXPECT_EQ(manager->achievements()[0].percentCompleted, 40);
    // An identifier outside the table keeps its place in the list and its completed flag, but its
    // id is left empty.
    EXPECT_EQ(manager->achievements()[1].id, "");
    EXPECT_TRUE(manager->achievements()[1].completed);
    EXPECT_TRUE(log.Contains(LogType::Error, "Achievement SOMETHING_ELSE not found!"));
    EXPECT_TRUE(log.Contains(LogType::Error, "ACH_09_JIVE + com.brintel.jive + 40 + False"));
    EXPECT_TRUE(log.Contains(LogType::Error, "achievements: 2"));
    EXPECT_TRUE(log.Contains("Got 2 achievements"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Fake().achievementsScreensShown(), 1);
    EXPECT_TRUE(AchievementManager::Initialized());
}

TEST_F(AchievementManagerTest, SignedOutItAsksOnceAndAnEmptyListStillRaisesTheEvent) {
    struct Case {
        engine::SignInStatus answer;
        bool signedIn;
    };
    for (Case c : {Case{engine::SignInStatus::Success, true}, Case{engine::SignInStatus::Canceled, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each pass needs a world and a service of its own, since the prompt count is expected to
        // be 1 both times. The reset takes away what SetUp built, so the component registration
        // and the ready root are made again.
        engine::Engine::Reset();
        RegisterGameComponents();
        MakeReadyRoot();
        ServiceFile(false);
        // Set before any frame runs, because the prompt comes up during the frames stepped below.
        Fake().SetPromptAnswer(c.answer);
        LogCapture log;
        AchievementManager* manager = Manager();
        int raised = 0;
        manager->OnAuthenticateCompletedEvent.Subscribe([&] { ++raised; });
        Step(4);
        EXPECT_EQ(Fake().promptsShown(), 1);
        EXPECT_EQ(manager->loginSuccessful, c.signedIn);
        EXPECT_EQ(raised, c.signedIn ? 1 : 0);
        if (c.signedIn) {
            EXPECT_TRUE(log.Contains(LogType::Log, "Error: no achievements found"));
        } else {
            EXPECT_TRUE(log.Contains("unsuccessful"));
            EXPECT_TRUE(log.Contains("1")) << "the status follows";
            manager->SetAchievement("com.brintel.jive", 100);
            Step(2);
            // Dropped means that nothing reaches the service at all, not even as a failed report.
            EXPECT_TRUE(Fake().reports().empty()) << "not signed in: dropped";
        }
    }
}

TEST_F(AchievementManagerTest, ReportsAreSkippedByTheFirstKnownItemAndRecordedOnSuccessOnly) {
    // One item for each case: complete, so skipped; at 40, so a report of 100 goes out; and at 50,
    // to show later which item answers after a report.
    ServiceFile(true, R"([{"id": "ACH_09_JIVE", "percent": 100, "completed": true},
                          {"id": "ACH_21_SPINNER", "percent": 40},
                          {"id": "ACH_17_ARE_WE_LOST", "percent": 50}])");
    AchievementManager* manager = Manager();
    Step(4);
    LogCapture log;
    manager->SetAchievement("com.brintel.jive", 100);
    manager->SetAchievement("com.brintel.spinner", 100);
    Step(2);
    EXPECT_EQ(Reports("ACH_09_JIVE"), 0) << "held complete already";
    EXPECT_EQ(Reports("ACH_21_SPINNER"), 1) << "40 is below 100";
    EXPECT_TRUE(log.Contains("Successfully reported achievement ACH_21_SPINNER"));
    // Loading showed the screen once, so these two calls add one showing between them: the skipped
    // report adds none.
    EXPECT_EQ(Fake().achievementsScreensShown(), 2);

    // A new id: one success is enough; a failure leaves it to be reported again.
    manager->SetAchievement("com.brintel.veil", 100);
    Step(2);
    // The first success was recorded in the manager's list, so this repeat is skipped and the
    // service still holds one report.
    manager->SetAchievement("com.brintel.veil", 100);
    Step(2);
    EXPECT_EQ(Reports("ACH_19_VEIL"), 1);
    Fake().SetFailing(true);
    manager->SetAchievement("com.brintel.rascals", 100);
    Step(2);
    EXPECT_TRUE(log.Contains("Failed to report achievement ACH_12_RASCALS"));
    Fake().SetFailing(false);
    manager->SetAchievement("com.brintel.rascals", 100);
    Step(2);
    // Reports counts successes only, so the failed attempt is not in this number; the 1 is the
    // retry, which went out because the failure had not been recorded.
    EXPECT_EQ(Reports("ACH_12_RASCALS"), 1);

    // An id outside the table goes out as it is.
    manager->SetAchievement("com.brintel.unknown", 100);
    Step(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "Achievement com.brintel.unknown not found!"));
    EXPECT_EQ(Reports("com.brintel.unknown"), 1);

    // The stale first item answers: 50 loaded, then 100 reported.
    manager->SetAchievement("com.brintel.arewelost", 100);
    Step(2);
    EXPECT_EQ(Reports("ACH_17_ARE_WE_LOST"), 1);
    // A success is recorded as a further item behind the loaded one, and the lookup stops at the
    // first match. The progress therefore stays 50 and completed stays false although the service
    // accepted 100.
    EXPECT_EQ(manager->GetAchievementProgress("com.brintel.arewelost"), 50);
    ASSERT_NE(manager->GetAchievementItemById("com.brintel.arewelost"), nullptr);
    EXPECT_FALSE(manager->GetAchievementItemById("com.brintel.arewelost")->completed);
    EXPECT_EQ(manager->GetAchievementProgress("com.brintel.notsohappy"), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Achievement com.brintel.notsohappy not found!"));
}

TEST_F(AchievementManagerTest, IncrementsAllGoOutAndAreNotRecordedAsPercentages) {
    ServiceFile(true);
    Fake().DefineAchievement("ACH_05_MEMENTO", 6);
    AchievementManager* manager = Manager();
    Step(4);
    // All three calls are made before a frame runs, so none may be merged with or skipped because
    // of another that is still unanswered.
    for (int steps : {1, 2, 3}) manager->SetIncrementAchievement("com.brintel.memento", steps);
    Step(2);
    int increments = 0;
    for (const auto& r : Fake().reports())
        if (r.kind == engine::FakeGameService::Report::Kind::Increment && r.id == "ACH_05_MEMENTO" && r.success)
            ++increments;
    EXPECT_EQ(increments, 3);
    ASSERT_EQ(manager->achievements().size(), 1u) << "the loaded state only";
    // Progress stays at 0 here while the service's own list, checked below, has the achievement
    // complete.
    EXPECT_EQ(manager->GetAchievementProgress("com.brintel.memento"), 0);
    ASSERT_FALSE(Fake().achievements().empty());
    EXPECT_TRUE(Fake().achievements().back().completed) << "1 + 2 + 3 of 6 steps";
}

TEST_F(AchievementManagerTest, ASecondManagerDestroysItsWholeObjectAndTheFirstKeepsItsList) {
    ServiceFile(true, R"([{"id": "ACH_09_JIVE", "percent": 40}])");
    AchievementManager* first = Manager();
    Step(4);
    AchievementManager* second = Manager("Later scene's achievements");
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    Step();
    // Unlike a second counter, which removes only its component, a second manager takes its object
    // with it.
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AchievementManager::instance(), first);
    EXPECT_EQ(first->achievements().size(), 1u);
}

}  // namespace
}  // namespace tavlin::test
