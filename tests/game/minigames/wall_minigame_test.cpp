// The radio wall: opening and leaving with both children, steps refused at either end of the
// scale, the station search at band edges and between stations, and clarity across a band.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/actions/minigame_starters.h"
#include "game/minigames/wall_minigame.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Two stations: centre 10 and 20, each 2 either side; a scale of 50 with a marker travel of 5.
class WallTest : public PadTest {
protected:
    WallMinigame* MakeWall() {
        GameObject* o = GameObject::Create("Radio Wall");
        wall = o->AddComponent<WallMinigame>();
        wall->myWave = {10, 20};
        wall->range = {2, 2};
        for (int i = 0; i < 2; ++i) {
            wall->sprite.push_back(std::make_shared<engine::Sprite>());
            wall->sprite2.push_back(std::make_shared<engine::Sprite>());
        }
        wall->sr = Child(o, "Picture")->AddComponent<engine::SpriteRenderer>();
        wall->sr2 = Child(o, "Picture2")->AddComponent<engine::SpriteRenderer>();
        wall->noise = Child(o, "Noise")->AddComponent<engine::SpriteRenderer>();
        wall->noise2 = Child(o, "Noise2")->AddComponent<engine::SpriteRenderer>();
        wall->triangle = Child(o, "Marker");
        wall->triangle->transform()->SetLocalPosition({-1, 0.5f, 0});
        wall->triangleMax = 5;
        wall->rotate = Child(o, "Knob");
        wall->images = Child(o, "Scale", false);
        wall->onEntry = Child(o, "Entry")->AddComponent<CountingAction>();
        wall->onExit = Child(o, "Exit")->AddComponent<CountingAction>();
        wall->end = Child(o, "End")->AddComponent<CountingAction>();
        Step();
        return wall;
    }
    static int Runs(const engine::Ref<GameplayAction>& a) { return static_cast<CountingAction*>(a.get())->runs; }
    float Clarity() const {
        return engine::SoundEngine::GetRTPCValue("radio_tuning_090", wall->gameObject()).value_or(-1);
    }
    // One frame of stick at the frame time of the last step.
    void Turn(float x) { wall->Step(MakeInput({.leftStick = {x, 0}})); }

    WallMinigame* wall = nullptr;
};

TEST_F(WallTest, OpeningTakesTheControlledChildAndLeavingFreesItASecondLater) {
    MakeWall();
    girl->canChangeTo = true;
    auto* tune = GameObject::Create("Tune")->AddComponent<GA_Wall_Minigame>();
    tune->wall = wall;
    tune->Action(boy->gameObject());
    EXPECT_TRUE(wall->activated);
    EXPECT_EQ(StateOf(boy), "State_Play_Anim");
    EXPECT_EQ(StateOf(girl), "State_Wait");
    EXPECT_FALSE(boy->canChangeTo);
    EXPECT_FALSE(girl->canChangeTo);
    EXPECT_TRUE(wall->images->activeSelf());
    tune->Action(boy->gameObject());  // already open: ignored
    EXPECT_EQ(Runs(wall->onEntry), 1);

    Step(1, 0.25f);
    Turn(1);
    EXPECT_FLOAT_EQ(wall->wave, 1.25f);
    wall->Step(MakeInput({.specialActionDown = true}));
    EXPECT_FALSE(wall->activated);
    EXPECT_EQ(wall->wave, 0);
    EXPECT_EQ(Runs(wall->onExit), 1);
    EXPECT_EQ(Runs(wall->end), 1);
    EXPECT_EQ(static_cast<CountingAction*>(wall->end.get())->lastCaller, boy->gameObject());
    EXPECT_FALSE(wall->images->activeSelf());
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_TRUE(boy->canChangeTo);
    EXPECT_EQ(StateOf(girl), "State_Wait");  // the other child keeps waiting
    EXPECT_EQ(StateOf(boy), "State_Play_Anim");
    Step(20);
    EXPECT_EQ(StateOf(boy), "State_Play_Anim");
    Step(15);
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_TRUE(boy->myState.isControlled);
}

TEST_F(WallTest, AStepThatWouldReachEitherEndIsRefusedAndTheKnobStays) {
    MakeWall();
    wall->maxWave = 10;
    wall->speed = 10;
    wall->rotateSpeed = 120;
    wall->WallActivate();
    Step(1, 0.25f);  // 2.5 units and 30 degrees a frame
    Turn(-1);
    EXPECT_EQ(wall->wave, 0);
    EXPECT_NEAR(wall->rotate->transform()->localEulerAngles().z, 0, 1e-3);
    for (int i = 0; i < 4; ++i) Turn(1);
    EXPECT_FLOAT_EQ(wall->wave, 7.5f);  // the fourth step would reach 10
    const engine::Vector3 marker = wall->triangle->transform()->localPosition();
    EXPECT_FLOAT_EQ(marker.x, -1 + 5 * 7.5f / 10);
    EXPECT_FLOAT_EQ(marker.y, 0.5f);
    // Three steps turned the knob 30 degrees each way, clockwise.
    EXPECT_NEAR(std::remainder(wall->rotate->transform()->localEulerAngles().z + 90, 360.f), 0, 1e-2);
    for (int i = 0; i < 3; ++i) Turn(-1);
    EXPECT_FLOAT_EQ(wall->wave, 7.5f - 5);  // the third step back would reach 0
    Turn(0.4f);  // inside the dead zone
    EXPECT_FLOAT_EQ(wall->wave, 2.5f);
}

TEST_F(WallTest, BandsAreOpenAndBetweenStationsTheLastOneStaysInFocus) {
    MakeWall();
    // Tuned from the second station into the gap, the focus and the band stay with it.
    wall->WallActivate();
    wall->wave = 19;
    Step(1, 0.2f);  // a step of 1
    Turn(0);
    EXPECT_EQ(wall->currentElement, 1);
    wall->wave = 21.5f;
    Turn(1);  // 22.5: out of the band, no station holds it
    EXPECT_EQ(wall->currentElement, 1);
    EXPECT_FLOAT_EQ(wall->min, 18);
    EXPECT_FLOAT_EQ(wall->max, 22);
    EXPECT_FLOAT_EQ(Clarity(), 0);
    EXPECT_FLOAT_EQ(wall->noise->color().a, 1.25f);
    EXPECT_EQ(wall->sr->sprite(), wall->sprite[1]);

    struct Case {
        float wave;
        int found;
        int shown;  // the station whose pictures show afterwards
    };
    const Case cases[] = {{8, WallMinigame::kNoStation, 1}, {8.01f, 0, 0}, {11.99f, 0, 0},
                          {12, WallMinigame::kNoStation, 0}, {19, 1, 1},   {15, WallMinigame::kNoStation, 1},
                          {0, WallMinigame::kNoStation, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        wall->wave = c.wave;
        EXPECT_EQ(wall->Search(), c.found);
        EXPECT_EQ(wall->sr->sprite(), wall->sprite[c.shown]);
        EXPECT_EQ(wall->sr2->sprite(), wall->sprite2[c.shown]);
    }
}

TEST_F(WallTest, ClarityRisesTowardsAStationsCentre) {
    MakeWall();
    wall->WallActivate();
    Step(1, 0.2f);  // a step of 1
    struct Case {
        float before;  // the value before a step to the right
        float clarity, noise;
    };
    const Case cases[] = {{9, 1, 0}, {8, 0.5f, 0.5f}, {10, 0.5f, 0.5f}, {7.5f, 0.25f, 0.75f}, {11, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        wall->wave = c.before;
        Turn(1);
        EXPECT_EQ(wall->currentElement, 0);
        EXPECT_NEAR(Clarity(), c.clarity, 1e-5);
        EXPECT_NEAR(wall->noise->color().a, c.noise, 1e-5);
        EXPECT_NEAR(wall->noise2->color().a, c.noise, 1e-5);
    }
}

TEST_F(WallTest, StationsBeyondTheShortestListAreLoggedAndLeftOut) {
    engine::LogCapture log;
    MakeWall();
    wall->range = {2};
    wall->wave = 20;
    EXPECT_EQ(wall->Search(), WallMinigame::kNoStation);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "WallMinigame 'Radio Wall': 2 stations but only 1"));
    wall->wave = 10;
    EXPECT_EQ(wall->Search(), 0);
}

}  // namespace
}  // namespace tavlin::test
