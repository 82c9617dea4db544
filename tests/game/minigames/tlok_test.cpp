// The piston on a fake clock: the rise, the done action and the freed buttons once per start,
// the dial's turn over the stay, the descent with its down action in the same frame, and the
// two kinds of restart (at the top, while sinking).
#include <gtest/gtest.h>

#include "game/actions/ga_player_2player_button.h"
#include "game/minigames/tlok.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// A binary fraction: the rise of 25 at 5 per second takes exactly 40 steps and the stay of 5
// seconds is over at the 41st step at the top.
constexpr float kTlokDt = 0.125f;

class TlokTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        girl = Girl(true);
        GameObject* o = GameObject::Create("Piston");
        piston = o->AddComponent<Tlok>();
        dial = GameObject::Create("Dial");
        plunger = GameObject::Create("Plunger");
        plunger->transform()->SetPosition({10, 0, 0});
        piston->rotator = dial;
        piston->tloczek = plunger;
        piston->downTloczek = {0, -1, 0};
        done = GameObject::Create("Done")->AddComponent<GameplayAction>();
        down = GameObject::Create("Down")->AddComponent<GameplayAction>();
        piston->onDone = done;
        piston->onDown = down;
        one = GameObject::Create("ButtonOne")->AddComponent<GA_Player_2Player_Button>();
        two = GameObject::Create("ButtonTwo")->AddComponent<GA_Player_2Player_Button>();
        piston->oneButton = one;
        piston->twoButton = two;
        Step();  // the piston's first run
        Occupy();
    }
    void Occupy() {
        one->usingchar = girl;
        two->usingchar = girl;
    }
    bool ButtonsFree() const { return !one->usingchar && !two->usingchar; }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) piston->Step(kTlokDt);
    }
    float Y() const { return piston->transform()->position().y; }

    CharacterControler* girl = nullptr;
    Tlok* piston = nullptr;
    GameObject* dial = nullptr;
    GameObject* plunger = nullptr;
    GameplayAction* done = nullptr;
    GameplayAction* down = nullptr;
    GA_Player_2Player_Button* one = nullptr;
    GA_Player_2Player_Button* two = nullptr;
};

TEST_F(TlokTest, RisesStaysOneDialTurnThenSinksForGood) {
    piston->GoUp(girl->gameObject());
    Run(39);
    EXPECT_FLOAT_EQ(Y(), 24.375f);
    EXPECT_EQ(done->timesUsed, 0);
    EXPECT_FALSE(ButtonsFree());

    Run(1);  // at the top: done, buttons freed, the stay's first step counted
    EXPECT_FLOAT_EQ(Y(), 25);
    EXPECT_EQ(done->timesUsed, 1);
    EXPECT_EQ(done->objectUsing.get(), girl->gameObject());
    EXPECT_TRUE(ButtonsFree());
    EXPECT_FALSE(piston->returned);
    EXPECT_FLOAT_EQ(piston->timer, kTlokDt);

    Occupy();
    Run(19);  // 2.5 seconds at the top: half a turn, clockwise
    EXPECT_NEAR(piston->timer, 2.5f, 1e-4f);
    EXPECT_NEAR(dial->transform()->localEulerAngles().z, 180, 0.01f);
    EXPECT_EQ(done->timesUsed, 1);
    EXPECT_FALSE(ButtonsFree()) << "freed once per start";
    EXPECT_FLOAT_EQ(plunger->transform()->position().y, -2) << "the plunger reached its top";

    Run(20);  // exactly 5 seconds: not yet
    EXPECT_EQ(down->timesUsed, 0);
    Run(1);  // past the stay: down, and the first sinking step in the same frame
    EXPECT_EQ(down->timesUsed, 1);
    EXPECT_EQ(down->objectUsing.get(), girl->gameObject());
    EXPECT_TRUE(piston->goDown);
    EXPECT_FALSE(piston->goUp);
    EXPECT_FLOAT_EQ(Y(), 25 - 7 * kTlokDt);

    Run(200);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_TRUE(piston->goDown) << "sinking never ends by itself";
    EXPECT_FLOAT_EQ(plunger->transform()->position().y, -1) << "the plunger's rest point";
    EXPECT_EQ(done->timesUsed, 1);
    EXPECT_EQ(down->timesUsed, 1);
}

TEST_F(TlokTest, AStartAtTheTopRestartsTheStayAndRearmsTheDoneAction) {
    piston->GoUp(nullptr);
    Run(40 + 16);  // two seconds into the stay
    EXPECT_EQ(done->timesUsed, 1);
    Occupy();
    piston->GoUp(girl->gameObject());
    Run(1);
    EXPECT_EQ(done->timesUsed, 2);
    EXPECT_EQ(done->objectUsing.get(), girl->gameObject());
    EXPECT_TRUE(ButtonsFree());
    Run(39);  // 5 seconds since the second start
    EXPECT_EQ(down->timesUsed, 0);
    Run(1);
    EXPECT_EQ(down->timesUsed, 1);
}

TEST_F(TlokTest, AStartWhileSinkingTurnsItRound) {
    piston->GoUp(nullptr);
    Run(40 + 41 + 8);  // eight sinking steps
    const float turnedAt = Y();
    EXPECT_LT(turnedAt, 25);
    piston->GoUp(nullptr);
    Run(1);
    EXPECT_FALSE(piston->goDown);
    EXPECT_FLOAT_EQ(Y(), turnedAt + 5 * kTlokDt);
    Run(20);
    EXPECT_EQ(done->timesUsed, 2);
}

TEST_F(TlokTest, APistonWithoutButtonsStillRisesAndRunsItsDoneAction) {
    piston->oneButton = nullptr;
    piston->twoButton = nullptr;
    piston->GoUp();  // the overload without a user does nothing
    Run(40);
    EXPECT_EQ(done->timesUsed, 0);
    piston->GoUp(nullptr);
    Run(40);
    EXPECT_EQ(done->timesUsed, 1);
    EXPECT_FALSE(ButtonsFree()) << "the unwired buttons are not touched";
}

}  // namespace
}  // namespace tavlin::test
