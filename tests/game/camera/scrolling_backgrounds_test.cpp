/*
 * Checks scenery that moves by itself or with the camera: a strip of pieces that wraps round, a
 * cloud that drifts between two margins, and a group that shifts against the camera. The strip and
 * the cloud are moved by steps with a chosen frame time, so their positions can be worked out. The
 * group gets its movement from the static camera event, which its test raises directly.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_movement.h"
#include "game/camera/scenery/scrolling_backgrounds.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class ScrollingTest : public test::RootTest {};

// Three pieces 10 units wide at x 0, 10 and 20 moving left at 2 units a second.
struct StripFixture {
    BackGroundMoving* strip;
    std::vector<engine::GameObject*> pieces;
};

// The shared sprite is 1000 pixels at 100 per unit, so each piece is 10 units wide and they join
// without gaps. They are listed from left to right.
StripFixture Strip(float speed) {
    StripFixture f;
    engine::GameObject* o = engine::GameObject::Create("Strip");
    f.strip = o->AddComponent<BackGroundMoving>();
    f.strip->speed = speed;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {0, 0, 1000, 100};
    sprite->pixelsPerUnit = 100;
    for (float x : {0.f, 10.f, 20.f}) {
        engine::GameObject* p = engine::GameObject::Create("Piece");
        p->transform()->SetParent(o->transform(), false);
        p->transform()->SetPosition({x, 0, 0});
        p->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
        f.pieces.push_back(p);
        f.strip->objects.emplace_back(p);
    }
    return f;
}

TEST_F(ScrollingTest, TheLeftPieceWrapsToTheRightEnd) {
    MakeReadyRoot();
    StripFixture f = Strip(-2);
    // 2.5 s of frames of 0.1 s take the first piece to -5, the next one past the threshold.
    Step(25, 0.1f);
    EXPECT_NEAR(f.pieces[0]->transform()->position().x, -5, 1e-3);
    Step(1, 0.1f);
    // After 26 frames the last piece is at 20 - 5.2 = 14.8, and the wrapped one goes one width to
    // its right, to 24.8.
    EXPECT_NEAR(f.pieces[0]->transform()->position().x, 24.8f, 1e-3);
    EXPECT_EQ(f.strip->last.get(), f.pieces[0]);
    EXPECT_EQ(f.strip->first.get(), f.pieces[1]);
}

TEST_F(ScrollingTest, AStripMovingRightNeverWraps) {
    MakeReadyRoot();
    StripFixture f = Strip(2);
    Step(100, 0.1f);
    // 100 frames of 0.1 s at speed 2 make 20 units. The tolerance is wider because rounding errors
    // add up over the frames.
    EXPECT_NEAR(f.pieces[0]->transform()->position().x, 20, 1e-2);
}

TEST_F(ScrollingTest, AStripWithoutPiecesTurnsItselfOff) {
    auto* strip = engine::GameObject::Create("Empty")->AddComponent<BackGroundMoving>();
    MakeReadyRoot();
    EXPECT_FALSE(strip->enabled());
}

TEST_F(ScrollingTest, CloudsWrapAndOnlySlowDown) {
    engine::GameObject* o = engine::GameObject::Create("Cloud");
    o->transform()->SetPosition({100, 3, 0});
    auto* cloud = o->AddComponent<CloudMoving>();
    cloud->rightMargin = 50;
    // A fixed speed keeps the wrap below predictable; the random part is tested on its own
    // afterwards.
    cloud->randomizeSpeed = false;
    MakeReadyRoot();
    Step(2);
    EXPECT_FLOAT_EQ(cloud->worldLeftMargin, 100);
    EXPECT_FLOAT_EQ(cloud->worldRightMargin, 150);
    // The margins are the start, 100, and 100 + 50. The cloud is 0.01 short of the right one, so a
    // frame of 0.2 s carries it over at any speed above 0.05, and it restarts exactly at the left
    // margin.
    o->transform()->SetPosition({149.99f, 3, 0});
    Step(1, 0.2f);
    EXPECT_FLOAT_EQ(o->transform()->position().x, 100);
    cloud->randomizeSpeed = true;
    // Each call may take off up to 0.005, which could add up to 1 over 200 calls, yet the speed
    // must stay above 0.
    for (int i = 0; i < 200; ++i) {
        const float before = cloud->movingSpeed;
        cloud->Randomize();
        EXPECT_LE(cloud->movingSpeed, before);
        EXPECT_GE(cloud->movingSpeed, before - 0.005f);
        EXPECT_GT(cloud->movingSpeed, 0);
    }
}

struct ParallaxCase {
    const char* name;
    bool vertical;
    float dx, dy;
};

class Parallax : public ScrollingTest, public ::testing::WithParamInterface<ParallaxCase> {};

TEST_P(Parallax, MovesAgainstTheCameraByFrameTime) {
    const ParallaxCase& c = GetParam();
    auto* group = engine::GameObject::Create("Far")->AddComponent<ParallaxGroup>();
    group->parallaxFactor = 0.5f;
    group->parallaxVertical = c.vertical;
    MakeReadyRoot();
    // The shift is the negated movement times the factor 0.5 and the frame time: 4 gives -2
    // sideways, and 2 gives -1 upwards if the vertical part is on.
    CameraMovement::OnCameraMoved.Raise(nullptr, engine::Vector2{4, 2});
    const float dt = engine::Time::deltaTime();
    EXPECT_NEAR(group->transform()->position().x, c.dx * dt, 1e-6);
    EXPECT_NEAR(group->transform()->position().y, c.dy * dt, 1e-6);
    // A disabled group must ignore the event, so x stays where the first one put it.
    group->SetEnabled(false);
    CameraMovement::OnCameraMoved.Raise(nullptr, engine::Vector2{4, 2});
    EXPECT_NEAR(group->transform()->position().x, c.dx * dt, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Groups, Parallax,
                         ::testing::Values(ParallaxCase{"Sideways", false, -2, 0}, ParallaxCase{"AlsoVertical", true, -2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlin
