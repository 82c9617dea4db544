// The apple basket: a run of apples of one stone, a new run on another stone, untouched apples
// at 0, the report when a run reaches its length (and only then), a restore starting afresh, and
// the contacts that mark an apple and drop it in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/service/fake_game_service.h"
#include "engine/service/game_service.h"
#include "game/mechanisms/stone_beheviour.h"
#include "game/minigames/apple_basket.h"
#include "game/achievements/achievement_manager.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

struct AppleRun {
    const char* name;
    std::vector<int> stones;       // the stone id of each apple, in the order they fall in
    int numApples, currentguid;    // after the last
    std::vector<int> reportedAt;   // the apples whose fall reports
};

class AppleRuns : public RootTest, public ::testing::WithParamInterface<AppleRun> {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::GameService::Initialize();
        engine::GameService::fake()->SetSignedIn(true);
    }
    // Each apple reports under a name of its own, so the manager's skipping of a repeated
    // report hides none of the basket's.
    std::vector<int> Play(AppleBasket* basket) {
        std::vector<int> reported;
        const auto& run = GetParam().stones;
        for (size_t i = 0; i < run.size(); ++i) {
            const size_t before = engine::GameService::fake()->reports().size();
            basket->acziName = "com.brintel.apple" + std::to_string(i);
            basket->AddApple(run[i]);
            Step();
            if (engine::GameService::fake()->reports().size() != before) reported.push_back(static_cast<int>(i));
        }
        return reported;
    }
};

TEST_P(AppleRuns, WithAManagerTheRunReportsWhenItReachesItsLength) {
    GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    auto* basket = GameObject::Create("Basket")->AddComponent<AppleBasket>();
    EXPECT_EQ(Play(basket), GetParam().reportedAt);
    EXPECT_EQ(basket->numApples, GetParam().numApples);
    EXPECT_EQ(basket->currentguid, GetParam().currentguid);
}

TEST_P(AppleRuns, WithoutAManagerTheRunIsCountedAndNothingReported) {
    auto* basket = GameObject::Create("Basket")->AddComponent<AppleBasket>();
    EXPECT_TRUE(Play(basket).empty());
    EXPECT_EQ(basket->numApples, GetParam().numApples);
    EXPECT_EQ(basket->currentguid, GetParam().currentguid);
}

INSTANTIATE_TEST_SUITE_P(Runs, AppleRuns,
                         ::testing::Values(AppleRun{"oneStone", {7, 7, 7, 7}, 4, 7, {2}},
                                           AppleRun{"changeOfStone", {5, 5, 9, 9, 9}, 3, 9, {4}},
                                           AppleRun{"untouchedWhileTheRunIsAtZero", {0, 0, 0}, 3, 0, {2}},
                                           AppleRun{"untouchedAfterAStone", {4, 0, 0, 0}, 3, 0, {3}},
                                           AppleRun{"aLaterRunReportsAgain", {3, 3, 3, 8, 8, 8}, 3, 8, {2, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

class AppleContacts : public RootTest {};

TEST_F(AppleContacts, AStoneMarksTheAppleAndOnlyAnAppleFallsIn) {
    GameObject* stone = GameObject::Create("Stone");
    stone->AddComponent<StoneBeheviour>()->guid = 42;
    auto* stoneBox = stone->AddComponent<engine::BoxCollider2D>();
    GameObject* twig = GameObject::Create("Twig");
    auto* twigBox = twig->AddComponent<engine::BoxCollider2D>();
    GameObject* appleObject = GameObject::Create("Apple");
    auto* apple = appleObject->AddComponent<Apple>();
    auto* appleBox = appleObject->AddComponent<engine::BoxCollider2D>();
    auto* basket = GameObject::Create("Basket")->AddComponent<AppleBasket>();

    apple->OnTriggerEnter2D(twigBox);
    EXPECT_EQ(apple->guidOfBullet, 0);
    apple->OnTriggerEnter2D(stoneBox);
    EXPECT_EQ(apple->guidOfBullet, 42);

    engine::LogCapture log;
    basket->OnTriggerEnter2D(twigBox);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    basket->OnTriggerEnter2D(appleBox);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Apple fell into basket"));
    EXPECT_EQ(basket->currentguid, 42);
    EXPECT_EQ(basket->numApples, 1);
}

TEST_F(AppleContacts, TheRecordIsAPlaceholderAndARestoreStartsANewRun) {
    AppleBasket& basket = *GameObject::Create("Basket")->AddComponent<AppleBasket>();
    basket.AddApple(6);
    basket.AddApple(6);
    EXPECT_EQ(basket.ProcessSave(), "a");
    basket.RestoreFromSave("a");
    EXPECT_EQ(basket.numApples, 0);
    EXPECT_EQ(basket.currentguid, 0);
    basket.AddApple(6);
    EXPECT_EQ(basket.numApples, 1);
}

}  // namespace
}  // namespace tavlin::test
