// The mega computer: the lamp rule over the default grid, moves against the edges, column
// actions only when a lamp changes, and the record written in field order and read back, a
// grid that does not fit keeping the present one.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/minigames/mega_computer.h"
#include "game/save/save_record.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class MegaComputerTest : public RootTest {
protected:
    MegaComputer* Machine() {
        GameObject* o = GameObject::Create("Computer");
        o->SetActive(false);
        auto* m = o->AddComponent<MegaComputer>();
        m->buttonMovementTime = 0.1f;
        for (int c = 0; c < 3; ++c) {
            m->topLights.emplace_back(GameObject::Create("Lamp" + std::to_string(c)));
            m->actionsColumnOn.emplace_back(GameObject::Create("On")->AddComponent<CountingAction>());
            m->actionsColumnOff.emplace_back(GameObject::Create("Off")->AddComponent<CountingAction>());
        }
        o->SetActive(true);
        return m;
    }
    static int Runs(const engine::Ref<GameplayAction>& a) { return static_cast<CountingAction*>(a.get())->runs; }
    static bool Lit(MegaComputer* m, int c) { return m->topLights[c]->activeSelf(); }
};

TEST_F(MegaComputerTest, TheLampsFollowTheTopRowAndActionsRunOnlyOnAChange) {
    MegaComputer* m = Machine();
    EXPECT_TRUE(Lit(m, 0));
    EXPECT_TRUE(Lit(m, 1));
    EXPECT_FALSE(Lit(m, 2)) << "empty top, substitute 0";
    EXPECT_EQ(m->currentEmptySpaceColumn, 2);
    EXPECT_EQ(m->currentEmptySpaceRow, 0);
    m->MoveFrom(GameKeyTypes::Right);  // the 1 of column 1 slides right into the empty top
    EXPECT_TRUE(m->blocked);
    EXPECT_EQ(m->buttonValues[2], 1);
    EXPECT_EQ(m->buttonValues[1], -1);
    m->MoveFrom(GameKeyTypes::Up);  // blocked: ignored
    Step(10);
    EXPECT_FALSE(m->blocked);
    EXPECT_TRUE(Lit(m, 2));
    EXPECT_EQ(Runs(m->actionsColumnOn[2]), 1);
    EXPECT_TRUE(Lit(m, 1)) << "empty top, substitute 1";
    EXPECT_EQ(Runs(m->actionsColumnOn[1]) + Runs(m->actionsColumnOff[1]), 0);
    m->MoveFrom(GameKeyTypes::Down);  // the empty space is in row 0: nothing above it
    EXPECT_FALSE(m->blocked);
}

TEST_F(MegaComputerTest, TheRecordKeepsFieldOrderAndABadGridKeepsThePresentOne) {
    MegaComputer* m = Machine();
    const std::string saved = m->ProcessSave();
    EXPECT_LT(saved.find("buttonValues"), saved.find("firstRowSubstitutes"));
    EXPECT_LT(saved.find("firstRowSubstitutes"), saved.find("currentEmptySpaceRow"));
    EXPECT_LT(saved.find("currentEmptySpaceRow"), saved.find("currentEmptySpaceColumn"));
    m->MoveFrom(GameKeyTypes::Up);
    Step(10);
    EXPECT_EQ(m->currentEmptySpaceRow, 1);
    m->RestoreFromSave(saved);
    EXPECT_EQ(m->currentEmptySpaceRow, 0);
    EXPECT_EQ(m->buttonValues, (std::vector<int>{1, 1, -1, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(m->ProcessSave(), saved);
    engine::LogCapture log;
    MegaComputer::SaveSlug bad;
    bad.buttonValues = {1, 1, 1, 0};
    bad.firstRowSubstitutes = {1, 1};
    m->RestoreFromSave(RecordText(bad));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has not exactly one empty cell"));
    EXPECT_EQ(m->ProcessSave(), saved) << "the present grid stays";
}

}  // namespace
}  // namespace tavlin::test
