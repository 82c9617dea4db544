// The draisine's presses and the bathtub's steering, each as a table; the bathtub's catch.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/actions/ride_starters.h"
#include "game/character_states/state_wait.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/characters/animations.h"
#include "game/rides/state_drezyna.h"
#include "game/rides/state_wanna.h"
#include "tests/game/rides/ride_fixture.h"

namespace tavlin::test {
namespace {

// Length of one Step in seconds, used to turn rates into expected values: 15 frames are half a
// second and 21 frames are 0.7 s.
constexpr float kRideFrame = 1.f / 30.f;

class DrezynaTest : public RideTest {
protected:
    // The ride is started through its action, as in play. The cast gives null if the boy ended up
    // in another state, so callers that rely on the ride assert it first.
    std::shared_ptr<State_Drezyna> Start() {
        deska = engine::GameObject::Create("Board up");
        deska2 = engine::GameObject::Create("Board down");
        drezyna = engine::GameObject::Create("Draisine");
        auto* start = engine::GameObject::Create("Start")->AddComponent<GA_Start_Drezyna>();
        start->deska = deska;
        start->deska2 = deska2;
        start->drezyna = drezyna;
        start->Action(boy->gameObject());
        return std::dynamic_pointer_cast<State_Drezyna>(boy->currentState());
    }
    // `wait` quiet frames, then one frame with the keys.
    static void Press(int wait, bool special, bool action) {
        Step(wait);
        Hold({.specialActionDown = special, .actionButtonDown = action});
        Step();
        // Releasing the keys makes the press last a single frame, so the quiet frames of the next
        // call really are quiet.
        Hold({});
    }
    engine::GameObject *deska = nullptr, *deska2 = nullptr, *drezyna = nullptr;
};

struct DrezynaPress {
    int wait;
    bool special, action;
    float speedAfter;
    bool expectingSpecialAfter;
};

// The table is one continuous ride: each row starts from the speed, timer and expected key that
// the previous row left behind. A refused press does not restart the timer, which is why the
// second row succeeds: 10 + 1 + 6 + 1 = 18 frames make 0.6 s, while its own 7 frames would be only
// 0.23 s.
TEST_F(DrezynaTest, PressesInTurnAddSpeedWestwardUpToTheStrictLimit) {
    auto ride = Start();
    ASSERT_TRUE(ride);
    EXPECT_EQ(StateOf(girl), "State_Drezyna_Wait");
    EXPECT_EQ(girl->transform()->parent(), boy->transform());
    EXPECT_FALSE(boy->movement->toppleCheck);
    const std::vector<DrezynaPress> presses = {
        {10, true, false, 0, true},     // before half a second: refused
        {6, true, false, -5, false},
        {16, true, false, -5, false},   // the same key again: nothing, not even its timer
        {0, false, true, -10, true},    // so the other key is taken at once
        {16, true, true, -15, false},   // both keys: the expected one
        {16, false, true, -15, true},   // -20 is not above the limit: the speed stays
    };
    for (const DrezynaPress& p : presses) {
        SCOPED_TRACE("after " + std::to_string(p.wait) + " frames");
        Press(p.wait, p.special, p.action);
        EXPECT_FLOAT_EQ(ride->currentSpeed, p.speedAfter);
        // The expected key still switches when the limit holds the speed back, as the last row
        // shows.
        EXPECT_EQ(ride->currentWaitingForX, p.expectingSpecialAfter);
    }
    EXPECT_TRUE(deska2->activeSelf());  // the last press was the action key
    EXPECT_FALSE(deska->activeSelf());
    EXPECT_FLOAT_EQ(boy->movement->currentSpeed(), -15);
    // Idle past 0.7 s it slows at 10 per second but never reaches 0.
    Step(30);
    // Of the 30 idle frames the first 21 pass without braking. The other 9 take off 10 * 0.3 = 3,
    // giving -12; the tolerance allows for one braking step of 0.33 either way.
    EXPECT_NEAR(ride->currentSpeed, -15 + 10 * (30 - 21) * kRideFrame, 0.4f);
    // Three more seconds could take off 30, far more than is left. The speed must instead stop
    // within one braking step of zero, between -0.33 and 0.
    Step(90);
    EXPECT_LT(ride->currentSpeed, 0);
    EXPECT_GT(ride->currentSpeed, -10 * kRideFrame - 1e-4f);
    // Leaving unparents girl and draisine.
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    EXPECT_EQ(girl->transform()->parent(), nullptr);
    EXPECT_EQ(drezyna->transform()->parent(), nullptr);
    EXPECT_TRUE(boy->movement->toppleCheck);
}

// Setting the flag must not block the keys: 17 frames, or 0.57 s, are past the half second, so the
// press counts.
TEST_F(DrezynaTest, LossOfControlSetsItsFlagAndTheRideGoesOn) {
    auto ride = Start();
    engine::GameObject::Create("Loss")->AddComponent<GA_Drezyna_Loss_Control>()->Action(boy->gameObject());
    EXPECT_TRUE(ride->auto_);
    Press(16, true, false);
    EXPECT_FLOAT_EQ(ride->currentSpeed, -5);
}

class WannaTest : public RideTest {
protected:
    std::shared_ptr<State_Wanna> Start(float infX) {
        engine::GameObject* o = engine::GameObject::Create("Influence");
        o->transform()->SetPosition({infX, 0, 0});
        inf = o->AddComponent<PelvornTriggerInfluence>();
        // The influence starts inactive so that the test can see the ride switch it on.
        o->SetActive(false);
        auto* start = engine::GameObject::Create("Start")->AddComponent<GA_Start_Wanna>();
        start->target = boy;
        start->inf = inf;
        start->Action(boy->gameObject());
        return std::dynamic_pointer_cast<State_Wanna>(boy->currentState());
    }
    float InfX() const { return inf->transform()->position().x; }
    // Set by Start; InfX dereferences it, so Start has to come first.
    PelvornTriggerInfluence* inf = nullptr;
};

struct WannaCase {
    const char* what;
    float stick;
    int frames;
    float speedBefore;
    float speedAfter;
};

TEST_F(WannaTest, TheStickSteersWithinItsWindow) {
    auto ride = Start(X(boy));
    ASSERT_TRUE(ride);
    EXPECT_TRUE(inf->gameObject()->activeSelf());
    EXPECT_EQ(StateOf(girl), "State_Wanna_2_Person");
    EXPECT_FLOAT_EQ(boy->movement->vertical->groundCheckOffset.y, -2);
    EXPECT_FLOAT_EQ(girl->movement->vertical->groundCheckOffset.y, -3);
    // One frame changes the speed by 70 / 30 = 2.33 or 55 / 30 = 1.83. Right from 10 reaches 24
    // after six steps, and a seventh would pass 25. Released from 24 it lands on 15 in the fourth
    // step without overshooting. Left from 15 is at -3.33 after ten steps, where a further 2.33
    // would give -5.67, so it stops there.
    const std::vector<WannaCase> cases = {
        {"right: up by 70 to the last value below 25", 1, 10, 10, 10 + 6 * 70 * kRideFrame},
        {"released: back to 15 at 70", 0, 10, 24, 15},
        {"exactly 0.5 counts as released", 0.5f, 1, 20, 20 - 70 * kRideFrame},
        {"left: down by 55 while a 70 step stays above -5", -1, 12, 15, 15 - 10 * 55 * kRideFrame},
        {"exactly -0.5 counts as released", -0.5f, 1, 10, 10 + 70 * kRideFrame},
    };
    for (const WannaCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The influence is put back on the boy before each case. Otherwise the gap would build up
        // from case to case, and leaving the window would override the speed being measured.
        inf->transform()->SetPosition({X(boy), 0, 0});
        ride->currentSpeed = c.speedBefore;
        Hold({.leftStick = {c.stick, 0}});
        Step(c.frames);
        EXPECT_NEAR(ride->currentSpeed, c.speedAfter, 1e-3);
        EXPECT_NEAR(boy->movement->currentSpeed(), c.speedAfter, 1e-3);
    }
    Hold({});
    // The influence moves right at its speed.
    const float x = InfX();
    Step();
    EXPECT_NEAR(InfX() - x, 15 * kRideFrame, 1e-4);
}

// The window is lopsided: the boy may be up to 18 ahead of the influence but 26.5 behind it.
// Beyond either edge the stick is overruled and the boy takes the influence's 15. The tolerance of
// 1 leaves room for movement within the frame.
TEST_F(WannaTest, PastTheWindowTheChildIsPutBackOnItsEdgeAtTheInfluencesSpeed) {
    auto ride = Start(X(boy) - 19);  // 19 ahead
    Hold({.leftStick = {1, 0}});
    Step();
    EXPECT_FLOAT_EQ(ride->currentSpeed, 15);
    EXPECT_NEAR(X(boy) - InfX(), 18, 1);
    inf->transform()->SetPosition({X(boy) + 28, 0, 0});  // 28 behind
    Hold({.leftStick = {-1, 0}});
    Step();
    EXPECT_FLOAT_EQ(ride->currentSpeed, 15);
    EXPECT_NEAR(InfX() - X(boy), 26.5f, 1);
    // Retuned without steering it keeps the influence's speed.
    auto* change = engine::GameObject::Create("Change")->AddComponent<GA_Wanna_Change>();
    change->canChange = false;
    change->infSpeed = 8;
    change->maxSpeed = 12;
    change->minSpeed = 2;
    change->Action(boy->gameObject());
    EXPECT_FLOAT_EQ(ride->maxSpeed, 12);
    // Left is still held here, so a speed of 8 shows that the stick no longer steers.
    Step();
    EXPECT_FLOAT_EQ(ride->currentSpeed, 8);
    Hold({});
    // Leaving hides the influence.
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    EXPECT_FALSE(inf->gameObject()->activeSelf());
}

TEST_F(WannaTest, TheCatchMirrorsTheFigureForOnePointEightSeconds) {
    auto ride = Start(X(boy));
    engine::GameObject::Create("Catch")->AddComponent<GA_Wanna_Lapanie>()->Action(boy->gameObject());
    engine::Transform* figure = boy->animator->transform();
    EXPECT_FLOAT_EQ(figure->localScale().x, -1);
    // 1.8 s are 54 frames. The checks at 52 and 56 frames stand two frames to either side, so
    // rounding in the timer cannot upset them.
    Step(52);
    EXPECT_FLOAT_EQ(figure->localScale().x, -1);
    Step(4);
    EXPECT_FLOAT_EQ(figure->localScale().x, 1);
}

}  // namespace
}  // namespace tavlin::test
