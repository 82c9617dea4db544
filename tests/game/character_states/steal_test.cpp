// The steal spot: who may steal there, its record, and the event raised when it is switched off.
#include <gtest/gtest.h>

#include "game/character_states/prompt_objects.h"
#include "game/characters/character_motor.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class StealTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        MakePair(0, -1.5f);
        spot = GameObject::Create("StealSpot")->AddComponent<StealParameters>();
    }
    StealParameters* spot = nullptr;
};

TEST_F(StealTest, OnlyTheSneakingBoyMayStealAndOnlyOnce) {
    struct Case {
        const char* what;
        bool boyAsks;
        bool sneaking;
        bool performed;
        bool allowed;
    } cases[] = {
        {"the sneaking boy", true, true, false, true},
        {"the boy walking upright", true, false, false, false},
        {"the sneaking girl", false, true, false, false},
        {"a spot already used", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterControler* child = c.boyAsks ? boy : girl;
        child->movement->sneaking = c.sneaking;
        spot->actionPerformed = c.performed;
        EXPECT_EQ(spot->CanPerformAction(child), c.allowed);
    }
    EXPECT_FALSE(spot->CanPerformAction(nullptr));
}

TEST_F(StealTest, TheRecordKeepsWhetherTheSpotIsActiveAndUsed) {
    spot->actionPerformed = true;
    EXPECT_EQ(spot->ProcessSave(), R"({"enabled":true,"actionPerformed":true})");
    spot->RestoreFromSave(R"({"enabled":false,"actionPerformed":false})");
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    EXPECT_FALSE(spot->actionPerformed);
    spot->RestoreFromSave("");  // no record: nothing changes
    spot->RestoreFromSave("{\"enabled\":3");  // damaged: logged, nothing changes
    EXPECT_FALSE(spot->gameObject()->activeSelf());
}

TEST_F(StealTest, SwitchingTheSpotOffRaisesItsDisableEvent) {
    int raised = 0;
    spot->onDisableAction.Subscribe([&raised] { ++raised; });
    spot->SetEnabled(false);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tavlin::test
