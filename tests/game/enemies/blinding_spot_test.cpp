// The blinding spot: the glint events it sends into the senses above it, its actions and the
// cooldown that rests them, and the end of a glint when the spot is disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/blinding_spot.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

using Type = InteractionEventArguments::EventType;

class BlindingSpotTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
        EnemyController* guard = Guard(0);
        Step(2);
        guard->senses->OnSensesInteraction.Subscribe([this](engine::Object*, const InteractionEventArguments& a) {
            if (a.type == Type::Glinted) seen.push_back("Glinted");
            if (a.type == Type::GlintedEnd) seen.push_back("GlintedEnd");
        });
        engine::GameObject* o = engine::GameObject::Create("Eyes");
        o->transform()->SetParent(guard->transform(), false);
        spot = o->AddComponent<BlindingSpot>();
        spot->actionOnEnter = Action("enter");
        spot->actionOnExit = Action("exit");
        Step();
    }
    static GameplayAction* Action(const std::string& tag) {
        auto* a = engine::GameObject::Create(tag)->AddComponent<GameplayAction>();
        a->logging = true;
        a->tag = tag;
        return a;
    }
    // What the senses heard and which actions ran since the last call, in order.
    std::vector<std::string> Since(engine::LogCapture& log) {
        std::vector<std::string> out = seen;
        for (const auto& e : log.entries())
            for (const char* tag : {"enter", "exit"})
                if (e.text.find(std::string("Performing action: ") + tag) != std::string::npos) out.push_back(tag);
        seen.clear();
        log.Clear();
        return out;
    }
    using L = std::vector<std::string>;
    std::vector<std::string> seen;
    BlindingSpot* spot = nullptr;
};

TEST_F(BlindingSpotTest, EveryLandingBlindsButTheActionsRestDuringTheCooldown) {
    engine::LogCapture log;
    spot->Enter();
    spot->Enter();
    EXPECT_EQ(Since(log), (L{"Glinted", "Glinted", "enter"}));
    spot->Exit();
    spot->Exit();  // not on the spot any more: nothing
    EXPECT_EQ(Since(log), (L{"GlintedEnd", "exit"}));
    EXPECT_TRUE(spot->cooldownWorking);

    Step(30, 0.05f);  // 1.5 s of the 2
    spot->Enter();
    spot->Exit();
    EXPECT_EQ(Since(log), (L{"Glinted", "GlintedEnd"})) << "blinded, but no action";
    Step(15, 0.05f);
    EXPECT_FALSE(spot->cooldownWorking);
    EXPECT_FLOAT_EQ(spot->currentTime, 0);
    spot->Enter();
    EXPECT_EQ(Since(log), (L{"Glinted", "enter"}));
}

TEST_F(BlindingSpotTest, DisablingTheLitSpotEndsTheGlintAndTellsTheShot) {
    engine::LogCapture log;
    int told = 0;
    spot->onDisabled.Subscribe([&](BlindingSpot* s) { told += s == spot; });
    spot->Enter();
    Since(log);
    spot->SetEnabled(false);
    EXPECT_EQ(Since(log), (L{"GlintedEnd", "exit"}));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(spot->entered);
}

}  // namespace
}  // namespace tavlin::test
