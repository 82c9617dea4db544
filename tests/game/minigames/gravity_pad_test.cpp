// The gravity pad board and its pieces: Move as a table, the win routine on a stepped clock
// with the achievement at its limit and past it, the ball's sounds and impact throttle, the
// buttons' face and side hits, the one-shot red button and exit, and the records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/rotator.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/service/fake_game_service.h"
#include "engine/service/game_service.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/achievements/achievement_manager.h"
#include "game/minigames/gravity_pad_game.h"
#include "game/minigames/ripple_tiles.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Plays the gravity pad board and its pieces against a stepped clock, a sound recorder and a fake
// game service, without a child's state. Move turns the board and starts its clock; the exit's
// trigger or a direct call starts Win, which blocks the board, turns it upright, plays the ripple
// and sets the finished flag. The ball and the buttons are tested partly through physics and
// partly by calling their collision handlers with a hand-made collision. Several pieces depend on
// the time passed, so the number of frames stepped between two calls decides the outcome.
constexpr float kPadDt = 0.25f;  // a frame time the clock adds up exactly

class GravityPadTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }

    // The board as the stage authors it: the component on the object it turns.
    GravityPadGame* Board() {
        GameObject* o = GameObject::Create("Board");
        auto* board = o->AddComponent<GravityPadGame>();
        board->gameTransform = o;
        // Two rotators on each side, so that a Move which switched just the first of a list would
        // be noticed.
        for (int k = 0; k < 2; ++k) {
            board->LeftRotators.emplace_back(GameObject::Create("GearL")->AddComponent<engine::Rotator>());
            board->RightRotators.emplace_back(GameObject::Create("GearR")->AddComponent<engine::Rotator>());
        }
        return board;
    }
    static bool AllOn(const std::vector<engine::Ref<engine::Rotator>>& list, bool on) {
        for (const auto& r : list)
            if (r->enabled() != on) return false;
        return true;
    }
    static float Z(const GameObject* o) {
        float z = o->transform()->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // Counts over everything recorded so far, so the expected numbers in a test are running totals
    // and not counts since the last step.
    static int Calls(engine::SoundCallKind kind, const std::string& name) {
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == kind && call.name == name) ++n;
        return n;
    }
    static float LastParameter(const std::string& name) {
        // -1 means that the parameter was never set, a value outside the ball's range of 0 to 1.
        float v = -1;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Parameter && call.name == name) v = call.number;
        return v;
    }
    // A ball with no gravity, so that its speed stays as set.
    GravityPadGame_Ball* Ball() {
        GameObject* o = GameObject::Create("Ball");
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        return o->AddComponent<GravityPadGame_Ball>();
    }
    static engine::Collision2D Hit(GameObject* other, engine::Vector2 relative = {0, -3}) {
        // Fills in the collider and the relative velocity and leaves the rest at its defaults. The
        // default velocity has a speed of 3, far above the 0.07 or so that the impact test uses as
        // a soft touch.
        engine::Collision2D c;
        c.collider = other->GetComponent<engine::Collider2D>();
        c.relativeVelocity = relative;
        return c;
    }
};

struct PadMoveCase {
    const char* name;
    GameKeyTypes dir;
    bool left, right;  // the rotators on after the call
    float turned;      // degrees about z after one call
};

class GravityPadMove : public GravityPadTest, public ::testing::WithParamInterface<PadMoveCase> {};

TEST_P(GravityPadMove, SetsTheRotatorsTurnsTheBoardAndStartsTheClockOnce) {
    GravityPadGame* board = Board();
    // The rotators start on just for the Action case, where they have to stay on: if they began
    // off, a Move that switched them off would go unnoticed.
    for (auto& r : board->LeftRotators) r->SetEnabled(GetParam().dir == GameKeyTypes::Action);
    for (auto& r : board->RightRotators) r->SetEnabled(GetParam().dir == GameKeyTypes::Action);
    Step(4, kPadDt);
    EXPECT_FLOAT_EQ(board->startTime, -1);
    const float first = engine::Time::time();
    board->Move(GetParam().dir);
    EXPECT_FLOAT_EQ(board->startTime, first);
    EXPECT_TRUE(AllOn(board->LeftRotators, GetParam().left));
    EXPECT_TRUE(AllOn(board->RightRotators, GetParam().right));
    // The board turns 100 degrees per second, so one frame of 0.25 seconds gives 25.
    EXPECT_NEAR(Z(board->gameObject()), GetParam().turned, 1e-3);
    // A later Move must keep the first start time, since the win measures its time from there.
    Step(1, kPadDt);
    board->Move(GetParam().dir);
    EXPECT_FLOAT_EQ(board->startTime, first);
}

INSTANTIATE_TEST_SUITE_P(Keys, GravityPadMove,
                         ::testing::Values(PadMoveCase{"left", GameKeyTypes::Left, true, false, 25},
                                           PadMoveCase{"right", GameKeyTypes::Right, false, true, -25},
                                           PadMoveCase{"up", GameKeyTypes::Up, false, false, 0},
                                           // another key changes nothing but the clock
                                           PadMoveCase{"action", GameKeyTypes::Action, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityPadTest, ABoardOnAKinematicBodyTurnsThroughThePhysics) {
    GravityPadGame* board = Board();
    board->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->transform()->SetParent(board->transform(), false);
    shelf->transform()->SetLocalPosition({0, -1, 0});
    shelf->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.2f});
    Step(1, 1.f / 50);
    // Ten moves of 100 / 50 = 2 degrees make 20. The step after each one lets the physics carry
    // out the turn before the next is asked for.
    for (int k = 0; k < 10; ++k) {
        board->Move(GameKeyTypes::Right);
        Step(1, 1.f / 50);
    }
    EXPECT_NEAR(Z(board->gameObject()), -20, 0.5);
    EXPECT_NEAR(Z(shelf), -20, 0.5);
    EXPECT_NEAR(board->gameObject()->GetComponent<engine::Rigidbody2D>()->rotation(), -20, 0.5);
}

// The limit is given relative to the measured time, which is known only while the test runs: 0
// makes the two equal, which still counts, and -0.25 puts the win a quarter of a second late.
struct PadWinCase {
    const char* name;
    float limitPastElapsed;  // the achievement's limit, from the time the win measures
    bool reported;
};

class GravityPadWin : public GravityPadTest, public ::testing::WithParamInterface<PadWinCase> {
protected:
    // The service keeps its achievements in the persistent folder: a fresh one each run, so that
    // a report of an earlier run does not count as done.
    void SetUp() override {
        GravityPadTest::SetUp();
        // The path has to change before Initialize, so that the service starts from the fresh
        // folder.
        engine::Application::SetPersistentDataPath(folder.path());
        engine::GameService::Initialize();
        engine::GameService::fake()->SetSignedIn(true);
        GameObject::Create("Achievements")->AddComponent<AchievementManager>();
        Step(1, kPadDt);
    }
    void TearDown() override {
        // Puts the shared path back, so that later tests don't go on using this fixture's folder.
        engine::Application::SetPersistentDataPath(saved);
        GravityPadTest::TearDown();
    }
    std::string saved = engine::Application::persistentDataPath();
    engine::testing_support::TempFolder folder;
};

TEST_P(GravityPadWin, TurnsUprightThenRipplesThenFinishesFiveSecondsLater) {
    GravityPadGame* board = Board();
    GameObject* managerObject = GameObject::Create("Tiles");
    auto* ripple = managerObject->AddComponent<bloczekManager>();
    for (int k : {7, 8}) {
        auto* t = GameObject::Create("Tile")->AddComponent<bloczkekFinish>();
        t->x = t->y = k;
        ripple->lista.emplace_back(t);
    }
    board->m = ripple;
    board->Move(GameKeyTypes::Left);  // 25 degrees
    board->Move(GameKeyTypes::Left);  // 50
    Step(8, kPadDt);
    // Eight frames make 2 seconds, so the limit is 2 or 1.75. It is set with no frame between here
    // and Win, because one more step would add 0.25 to the measured time.
    board->achievementTime = (engine::Time::time() - board->startTime) + GetParam().limitPastElapsed;
    for (auto& r : board->LeftRotators) r->SetEnabled(true);
    const size_t before = engine::GameService::fake()->reports().size();
    engine::LogCapture log;
    // StartRoutine runs Win up to its first wait, so the block and the log line are there without
    // a step.
    board->StartRoutine(board->Win());
    EXPECT_TRUE(board->blocked);
    EXPECT_TRUE(log.Contains("Gravity pad won"));
    EXPECT_FALSE(ripple->lista[0]->done);  // still over 10 degrees
    // The ripple starts in the first frame that finds the board within 10 degrees of upright.
    float previous = 50, last = 50;
    int frames = 0;
    while (!ripple->lista[0]->done && frames < 40) {
        // The angle is read before the step, so when the loop ends, last is what the frame that
        // started the ripple found and previous is the angle one frame earlier. Together they pin
        // the start to the first frame at 10 degrees or less. The cap of 40 frames, 10 seconds,
        // ends the loop if the ripple never starts.
        previous = last;
        last = std::fabs(Z(board->gameObject()));
        Step(1, kPadDt);
        ++frames;
    }
    ASSERT_TRUE(ripple->lista[0]->done);
    EXPECT_LE(last, 10);
    EXPECT_GT(previous, 10);
    EXPECT_TRUE(AllOn(board->LeftRotators, false));
    // The wait is 5 seconds from the ripple: 19 frames must not be enough, and the twentieth
    // finishes the game.
    Step(19, kPadDt);  // 4.75 s
    EXPECT_FALSE(board->isFinished);
    Step(1, kPadDt);
    EXPECT_TRUE(board->isFinished);
    EXPECT_EQ(engine::GameService::fake()->reports().size() - before, GetParam().reported ? 1u : 0u);
    EXPECT_NEAR(Z(board->gameObject()), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Clock, GravityPadWin,
                         ::testing::Values(PadWinCase{"atTheLimit", 0, true},
                                           PadWinCase{"justPastIt", -0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityPadTest, AWinWithoutTilesLogsAndStillFinishes) {
    GravityPadGame* board = Board();
    // A manager with an empty tile list. The board is already upright, so 30 frames, 7.5 seconds,
    // cover the wait of 5.
    auto* ripple = GameObject::Create("Tiles")->AddComponent<bloczekManager>();
    board->m = ripple;
    engine::LogCapture log;
    board->StartRoutine(board->Win());
    Step(30, kPadDt);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no ripple to play"));
    EXPECT_TRUE(board->isFinished);
}

TEST_F(GravityPadTest, TheBallPostsOnCrossingTheSpeedAndSetsItsParameter) {
    GravityPadGame_Ball* ball = Ball();
    auto* body = ball->gameObject()->GetComponent<engine::Rigidbody2D>();
    Step(1, kPadDt);
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_roll"), 0);
    EXPECT_FLOAT_EQ(LastParameter("ball_speed_180"), 0);
    body->SetVelocity({0.05f, 0});  // under the limit: silent
    Step(1, kPadDt);
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_roll"), 0);
    body->SetVelocity({6, 8});  // 10
    // Two frames over the limit give one post: the sound starts when the speed crosses 0.1, not in
    // each frame above it.
    Step(2, kPadDt);
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_roll"), 1);
    EXPECT_TRUE(ball->moving);
    // Speeds from 0.1 to 20 are mapped to 0 to 1: 10 gives 9.9 / 19.9, about 0.497. The 30 set
    // next lies above the range and is held at 1.
    EXPECT_NEAR(LastParameter("ball_speed_180"), (10 - 0.1f) / 19.9f, 1e-4);
    body->SetVelocity({30, 0});
    Step(1, kPadDt);
    EXPECT_FLOAT_EQ(LastParameter("ball_speed_180"), 1);
    body->SetVelocity({0, 0});
    Step(2, kPadDt);
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Stop_180_lamiglowka_ball_roll"), 1);
    EXPECT_FALSE(ball->moving);
}

TEST_F(GravityPadTest, TheImpactPostsAtMostEveryHalfSecondAndNotForASoftTouch) {
    GravityPadGame_Ball* ball = Ball();
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider2D>();
    Step(1, kPadDt);  // 0.25 s: too soon after the start
    ball->OnCollisionEnter2D(Hit(wall));
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_impact"), 0);
    Step(2, kPadDt);  // 0.75 s
    // A speed of about 0.07 is too soft. The full hit in the same frame still posts, so a soft
    // touch doesn't restart the half second.
    ball->OnCollisionEnter2D(Hit(wall, {0.05f, 0.05f}));
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_impact"), 0);
    ball->OnCollisionEnter2D(Hit(wall));
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_impact"), 1);
    Step(2, kPadDt);  // 1.25 s: 0.5 s later, not more
    ball->OnCollisionEnter2D(Hit(wall));
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_impact"), 1);
    // Now 0.75 seconds after the last post. The refused hit did not restart the wait, or this one,
    // 0.25 seconds after it, would be silent too.
    Step(1, kPadDt);
    ball->OnCollisionEnter2D(Hit(wall));
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_impact"), 2);
}

// Adds a grey button wired to a blocker that moves 2 units up, a lamp and two sprites. The button
// is 1 wide and 0.2 high, so its face is on top and its sides are the short ends.
class GravityPadButtons : public GravityPadTest {
protected:
    void SetUp() override {
        GravityPadTest::SetUp();
        ball = Ball();
        GameObject* b = GameObject::Create("Grey");
        b->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.2f});
        grey = b->AddComponent<GravityPadGame_GreyButton>();
        grey->ren = b->AddComponent<engine::SpriteRenderer>();
        grey->black = std::make_shared<engine::Sprite>();
        grey->red = std::make_shared<engine::Sprite>();
        grey->ren->SetSprite(grey->black);
        blocker = GameObject::Create("Blocker")->AddComponent<GravityPadGame_SlideBlocker>();
        blocker->movement = {0, 2, 0};
        grey->greyBlocker = blocker;
        lamp = GameObject::Create("Lamp");
        grey->lineList.emplace_back(lamp);
    }
    // The ball set 1 unit from the button's centre on that side, flying at it.
    void Throw(engine::Vector2 from) {
        // The speed is four times the distance, so the ball would cover the way to the centre in
        // 0.25 seconds. The 20 frames of 1/60 that the test steps are enough for the hit.
        ball->transform()->SetPosition({from.x, from.y, 0});
        ball->gameObject()->GetComponent<engine::Rigidbody2D>()->SetVelocity({-from.x * 4, -from.y * 4});
    }
    GravityPadGame_Ball* ball = nullptr;
    GravityPadGame_GreyButton* grey = nullptr;
    GravityPadGame_SlideBlocker* blocker = nullptr;
    GameObject* lamp = nullptr;
};

TEST_F(GravityPadButtons, TheBallOnTheFacePressesAndOnTheSideDoesNot) {
    Throw({-1, 0});
    Step(20, 1.f / 60);
    EXPECT_FALSE(grey->used);
    EXPECT_FALSE(blocker->inPlace);
    Throw({0, 1});
    Step(20, 1.f / 60);
    // The ball, 0.2 in radius, meets the face at a height of 0.3 after 0.7 / 4 = 0.175 seconds.
    // About 0.16 of the blocker's one second has passed by now, so the button is still pressed and
    // red.
    EXPECT_TRUE(grey->used);
    EXPECT_TRUE(blocker->inPlace);
    EXPECT_EQ(grey->ren->sprite(), grey->red);
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(GravityPadButtons, TwoHitsWithinASecondMoveOnceAndALaterPressMovesBack) {
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider2D>();
    grey->OnCollisionEnter2D(Hit(wall));  // not the ball
    EXPECT_FALSE(grey->used);
    grey->OnCollisionEnter2D(Hit(ball->gameObject()));
    // After 0.75 seconds the button is still in use and ignores the second hit. The next frame
    // completes the second and frees the button.
    Step(3, kPadDt);
    grey->OnCollisionEnter2D(Hit(ball->gameObject()));
    Step(1, kPadDt);  // the blocker's second is over
    EXPECT_NEAR(blocker->transform()->localPosition().y, 2, 1e-4);
    EXPECT_FALSE(grey->used);
    EXPECT_EQ(grey->ren->sprite(), grey->black);
    // The lamp changes over with each accepted press: off after the first and on after the next,
    // as the blocker goes to 2 and back to 0.
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(Calls(engine::SoundCallKind::Post, "Play_180_lamiglowka_ball_move_block"), 1);
    grey->OnCollisionEnter2D(Hit(ball->gameObject()));
    Step(4, kPadDt);
    EXPECT_NEAR(blocker->transform()->localPosition().y, 0, 1e-4);
    EXPECT_FALSE(blocker->inPlace);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(GravityPadButtons, TheRedButtonAndTheExitWorkOnce) {
    GravityPadGame* board = Board();
    GameObject* doorObject = GameObject::Create("Door");
    auto* doorBox = doorObject->AddComponent<engine::BoxCollider2D>();
    auto* red = GameObject::Create("Red")->AddComponent<GravityPadGame_RedButton>();
    red->door = doorObject;
    red->doorDesiredRotation = 90;
    GameObject* wall = GameObject::Create("Wall");
    auto* wallBox = wall->AddComponent<engine::BoxCollider2D>();
    red->OnCollisionEnter2D(Hit(wall));
    EXPECT_FALSE(red->used);
    red->OnCollisionEnter2D(Hit(ball->gameObject()));
    EXPECT_TRUE(red->used);
    // The door's collider goes off with the press itself, before a frame has passed. The turn to
    // 90 degrees is over after four frames, 1 second.
    EXPECT_FALSE(doorBox->enabled());
    Step(4, kPadDt);
    EXPECT_NEAR(doorObject->transform()->localEulerAngles().z, 90, 1e-3);
    // Switched on again by hand as a marker: a second hit that still acted would switch it off.
    doorBox->SetEnabled(true);
    red->OnCollisionEnter2D(Hit(ball->gameObject()));
    EXPECT_TRUE(doorBox->enabled());

    GameObject* exitObject = GameObject::Create("Exit");
    exitObject->transform()->SetParent(board->transform(), false);
    auto* exit = exitObject->AddComponent<GravityPadGame_Exit>();
    board->Awake();  // as at creation: the board hands itself to its pieces
    ASSERT_EQ(exit->gravityPadGame.get(), board);
    engine::LogCapture log;
    exit->OnTriggerEnter2D(wallBox);
    EXPECT_FALSE(exit->used);
    auto* ballCollider = ball->gameObject()->GetComponent<engine::Collider2D>();
    // Entered twice in the same frame. The used flag lets the first one through, and the count of
    // log lines below shows that Win was started once.
    exit->OnTriggerEnter2D(ballCollider);
    exit->OnTriggerEnter2D(ballCollider);
    EXPECT_TRUE(exit->used);
    EXPECT_TRUE(board->blocked);
    int wins = 0;
    for (const auto& line : log.entries())
        if (line.text.find("Gravity pad won") != std::string::npos) ++wins;
    EXPECT_EQ(wins, 1);
}

TEST_F(GravityPadButtons, EachRecordIsItsFieldsInOrderAndARestoreMovesNothing) {
    GravityPadGame* board = Board();
    auto* exit = GameObject::Create("Exit")->AddComponent<GravityPadGame_Exit>();
    auto* red = GameObject::Create("Red")->AddComponent<GravityPadGame_RedButton>();
    GameObject* doorObject = GameObject::Create("Door");
    doorObject->AddComponent<engine::BoxCollider2D>();
    red->door = doorObject;
    red->doorDesiredRotation = 90;
    struct Record {
        ISaveState* piece;
        std::string fresh, restored;
    };
    const std::vector<Record> records = {
        {board, R"({"startTime":-1.0,"isFinished":false,"blocked":false})",
         R"({"startTime":2.5,"isFinished":true,"blocked":true})"},
        {ball, R"({"moving":false})", R"({"moving":true})"},
        {exit, R"({"used":false})", R"({"used":true})"},
        {grey, R"({"used":false})", R"({"used":true})"},
        {red, R"({"used":false})", R"({"used":true})"},
        {blocker, R"({"inPlace":false})", R"({"inPlace":true})"},
    };
    // Records are compared as text, so the order of the fields and the number format count too.
    // 2.5 has an exact binary form and comes back unchanged.
    for (const Record& r : records) {
        EXPECT_EQ(r.piece->ProcessSave(), r.fresh);
        r.piece->RestoreFromSave(r.restored);
        EXPECT_EQ(r.piece->ProcessSave(), r.restored);
    }
    // Two seconds are longer than the one-second moves of the blocker and the door, so a restore
    // that set either going would show by now.
    Step(8, kPadDt);
    EXPECT_NEAR(blocker->transform()->localPosition().y, 0, 1e-6);
    EXPECT_TRUE(doorObject->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_NEAR(doorObject->transform()->localEulerAngles().z, 0, 1e-6);
    EXPECT_EQ(grey->ren->sprite(), grey->black);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(board->isFinished && !board->blocked);

    engine::LogCapture log;
    // A number in place of a bool is logged, and the field keeps its value, here the true from the
    // restore above.
    blocker->RestoreFromSave(R"({"inPlace":3})");
    EXPECT_TRUE(blocker->inPlace);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "save of GravityPadGame_SlideBlocker"));
}

}  // namespace
}  // namespace tavlin::test
