// The slingshot, its stones, the aiming poses, the mirror's arm clamp and the burn's timeline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/time.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/ga_burn_doll.h"
#include "game/character_states/state_aim.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/mechanisms/sling_aim.h"
#include "game/mechanisms/sling_shot.h"
#include "game/mechanisms/stone_beheviour.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// A stone's object is freed at the end of the frame it is destroyed in: ask through a reference.
bool Gone(const engine::Ref<GameObject>& stone) { return !stone || stone->IsDestroyPending(); }

// A stone that never meets anything: no gravity, far from every collider.
StoneBeheviour* LoneStone(engine::Vector3 at) {
    GameObject* go = GameObject::Create("Stone");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    return go->AddComponent<StoneBeheviour>();
}

// Gives each case a boy and a girl from MakePair. The aiming cases add a SlingShot to the girl and
// the burn runs on the boy, while the angle and pose rules are plain functions called directly.
class SlingTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        MakePair(0, -1.5f);
    }
};

// One row of stick input for ChangeVelocity. The stick's x counts relative to `facing`, so pushing
// left while facing left raises the speed just as right does when facing right.
struct SpeedCase {
    const char* what;
    engine::Vector2 stick;
    float facing;
    float x, y;  // after three one-second steps
};

TEST_F(SlingTest, TheStickMovesTheSpeedsStrictlyInsideTheirBounds) {
    const SpeedCase cases[] = {
        {"toward the facing grows x below 20", {1, 0}, 1, 15, 10},
        {"away shrinks x above 0", {-1, 0}, 1, 5, 10},
        {"facing left mirrors the stick", {-1, 0}, -1, 15, 10},
        {"up grows y below 20", {0, 1}, 1, 10, 19},
        {"down keeps y above 1", {0, -1}, 1, 10, 1.0001f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlingShot& s = *GameObject::Create("Sling")->AddComponent<SlingShot>();
        // A step of 3 from 4.0001 lands at 1.0001, just above the bound. From 4 it would land on 1
        // itself, which is not strictly inside.
        if (c.stick.y < 0) s.shootingVelocityY = 4.0001f;
        // Up climbs by 3 a second: 10, 13, 16, 19. Down from 4.0001 reaches 1.0001, and the next
        // two steps would give -1.9999, so they are dropped whole instead of being cut to the
        // bound.
        for (int i = 0; i < 3; ++i) s.ChangeVelocity(c.stick, c.facing, 1);
        EXPECT_FLOAT_EQ(s.shootingVelocityX, c.x);
        EXPECT_NEAR(s.shootingVelocityY, c.y, 1e-4);
    }
}

TEST_F(SlingTest, AnOverlappedDotHidesTheRestOfTheLine) {
    // Only the test layer's bit is set, so nothing on another layer counts as ground.
    girl->movement->walkMask = 1u << kLayer;
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<engine::SpriteRenderer>();
    dot->SetActive(false);
    auto* sling = girl->gameObject()->AddComponent<SlingShot>();
    sling->trajectoryPointTemplate = dot;
    Step();
    // The dots are made from the template in the first frame. The checks below index into them, so
    // a wrong count ends the test here.
    ASSERT_EQ(sling->trajectoryPoints.size(), 30u);
    const engine::Vector3 p0{0, 5, 0};
    const engine::Vector3 v{10, 10, 0};
    const engine::Vector2 g{0, -10};
    sling->UpdateTrajectory(p0, v, g, 0);
    for (auto& d : sling->trajectoryPoints) EXPECT_TRUE(d->enabled());
    // Dot 3 flies 0.2 s: a small block of ground just there.
    const float t = 4 * SlingShot::kDotSpacing;
    // With t = 0.2 the centre is x = 10 * 0.2 = 2 and y = 5 + 2 - 0.2 = 6.8. The neighbouring dots
    // are 0.5 away in x, well clear of a block 0.1 wide.
    GameObject* block = Box("Block", {p0.x + v.x * t, p0.y + v.y * t + 0.5f * g.y * t * t}, {0.1f, 0.1f});
    block->SetTag("Block");
    Step();
    sling->UpdateTrajectory(p0, v, g, 0);
    // Dots 0 to 2 stay visible. Dot 3 touches the block, and all later ones go too, although they
    // fly free of it.
    for (size_t i = 0; i < sling->trajectoryPoints.size(); ++i)
        EXPECT_EQ(sling->trajectoryPoints[i]->enabled(), i < 3) << "dot " << i;
    // The shot velocity and the dots go back on stopping.
    sling->shootingVelocityX = 3;
    sling->StopShooting();
    EXPECT_FLOAT_EQ(sling->shootingVelocityX, 10);
    for (auto& d : sling->trajectoryPoints) EXPECT_FALSE(d->enabled());
}

TEST_F(SlingTest, AStoneGoesAfterFiveSecondsWithoutABounce) {
    StoneBeheviour* stone = LoneStone({0, 30, 0});
    engine::Ref<GameObject> object(stone->gameObject());
    stone->SetVelocity({1, 0, 0});
    // At 30 frames a second five seconds are 150 frames: 148 is just short of it, and four more
    // pass it.
    Step(148);
    EXPECT_FALSE(Gone(object));
    Step(4);
    EXPECT_TRUE(Gone(object));
}

TEST_F(SlingTest, AStoneGoesTheFrameAfterItsEleventhBounce) {
    StoneBeheviour* stone = LoneStone({0, 30, 0});
    engine::Ref<GameObject> object(stone->gameObject());
    stone->SetVelocity({1, 0, 0});
    Step();
    engine::Collision2D hit;
    // The callback is called directly with an empty collision, so the count does not depend on
    // real contacts.
    for (int i = 0; i < 10; ++i) stone->OnCollisionEnter2D(hit);
    Step();
    EXPECT_FALSE(Gone(object));
    stone->OnCollisionEnter2D(hit);
    // The eleventh bounce only marks the stone as spent; it is the following frame that destroys
    // it.
    Step();
    EXPECT_TRUE(Gone(object));
}

TEST_F(SlingTest, AVerticalStoneKeepsItsRotation) {
    StoneBeheviour* stone = LoneStone({0, 30, 0});
    stone->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 33));
    // Straight up means no sideways speed. A slope taken as y over x would divide by zero here, so
    // the rotation must stay at the 33 degrees set above.
    stone->SetVelocity({0, 5, 0});
    Step(3);
    EXPECT_NEAR(stone->transform()->eulerAngles().z, 33, 1e-3);
    EXPECT_FALSE(std::isnan(stone->transform()->eulerAngles().z));
}

TEST_F(SlingTest, PosesAndShotsByTheAimAngle) {
    // The values sit on both sides of each border: pose 2 needs more than 45, pose 1 runs from 20
    // to 45 with both ends included, and anything below 20 is pose 0.
    struct { float hg; int pose; } cases[] = {{45.01f, 2}, {45, 1}, {30, 1}, {20, 1}, {19.99f, 0}};
    for (auto c : cases) EXPECT_EQ(State_Aim::PoseFor(c.hg), c.pose) << c.hg;
    // Straight ahead is 90 for either facing; up-forward is above it.
    EXPECT_FLOAT_EQ(SlingAim::AimAngle(1, 0, true), 0);
    // The angle is measured from the way she faces, so left while facing left gives 0, just as
    // right does when facing right. Straight up gives 90.
    EXPECT_FLOAT_EQ(SlingAim::AimAngle(-1, 0, false), 0);
    EXPECT_FLOAT_EQ(SlingAim::AimAngle(0, 1, true), 90);
}

TEST_F(SlingTest, TheMirrorArmStaysBetween200And300) {
    // Angles outside the range go to the end on their own side, 150 to 200 and 330 to 300; those
    // inside pass unchanged.
    EXPECT_FLOAT_EQ(State_AimMirror::ClampAngle(150, 200, 300), 200);
    EXPECT_FLOAT_EQ(State_AimMirror::ClampAngle(250, 200, 300), 250);
    EXPECT_FLOAT_EQ(State_AimMirror::ClampAngle(330, 200, 300), 300);
    // The cross to the right of a right-facing bone: 180 plus the offset.
    EXPECT_FLOAT_EQ(State_AimMirror::GetAngleTo({0, 0, 0}, {4, 0, 0}, 10, true), 190);
    // For a left-facing bone the half turn is left out and the offset changes sign: the cross lies
    // at angle 0, so the result is -10.
    EXPECT_FLOAT_EQ(State_AimMirror::GetAngleTo({0, 0, 0}, {4, 0, 0}, 10, false), -10);
}

TEST_F(SlingTest, TheBurnDarkensDissolvesAndEndsOnTime) {
    engine::Skeleton* skeleton = boy->skeletonRenderer->skeleton();
    ASSERT_NE(skeleton, nullptr);
    // Something has to be in the slot, or its removal during the burn could not be seen.
    skeleton->SetSpriteAttachment("item", engine::SpriteAttachment{});
    // The curve rises from 0 to 1 over two seconds, and its length sets how long the dissolve
    // lasts.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 2, 1);
    float itemGone = -1, ended = -1;
    const float t0 = engine::Time::time();
    boy->StartRoutine(GA_Burn_Doll::BurnCoroutine(boy->animator, curve, {}, 1, 0.3f, true,
                                                  [&] { ended = engine::Time::time() - t0; }, 0, nullptr));
    // No frame has run yet, so both sounds must be posted as soon as the routine starts.
    EXPECT_EQ(Posts("Play_spalanie1", "Boy"), 1);
    EXPECT_EQ(Posts("Play_spalanie2", "Boy"), 1);
    for (int i = 0; i < 100 && ended < 0; ++i) {
        Step();
        // Only the first frame with an empty slot is kept, because the time is written just once.
        if (itemGone < 0 && !skeleton->FindSlot("item")->hasAttachment()) itemGone = engine::Time::time() - t0;
    }
    // The 0.7 matches the 1 and 0.3 passed above, 1 - 0.3. A change is seen only at a frame's end,
    // so one frame of 1/30 s is allowed.
    EXPECT_NEAR(itemGone, 0.7f, 1.f / 30 + 1e-3);
    // The two seconds of the curve follow the item's removal: 0.7 + 2 = 2.7. The end may come up
    // to a frame late but not early.
    EXPECT_GE(ended, 2.7f - 1e-4);
    EXPECT_LT(ended, 2.7f + 1.f / 30 + 1e-3);
}

TEST_F(SlingTest, OneStoneAtATimeAndAPlatformShotKeepsTheGirlAiming) {
    GameObject* stoneTemplate = GameObject::Create("StoneTemplate");
    stoneTemplate->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    stoneTemplate->AddComponent<StoneBeheviour>();
    stoneTemplate->SetActive(false);
    auto* sling = girl->gameObject()->AddComponent<SlingShot>();
    sling->bulletTemplate = stoneTemplate;
    girl->gameObject()->AddComponent<SlingAim>();
    CharacterControler::ManualSwitch(boy, girl, false);
    Step(20);
    InputFlags aim;
    aim.aimTrigger = 1;
    // The trigger must be held before the state begins, since State_Aim ends once it is let go.
    Hold(aim);
    girl->stateMachine->SwitchState(std::make_shared<State_Aim>());
    Step();
    ASSERT_TRUE(girl->IsInState<State_Aim>());
    // Set before the shot, as this flag brings in the delay that is checked at the end.
    girl->myState.isNearPlatform = true;
    InputFlags shoot = aim;
    shoot.actionButtonDown = true;
    Press(shoot);
    // Releases the action button but keeps the trigger, so that the next press counts as a new
    // one.
    Hold(aim);
    GameObject* first = sling->bulletShot.get();
    ASSERT_NE(first, nullptr);
    Press(shoot);  // the stone still flies
    EXPECT_EQ(sling->bulletShot.get(), first);
    Hold({});      // trigger let go: the platform delay keeps her aiming
    // 15 frames are half a second and she still aims; after another 15, a full second, the delay
    // must be over.
    Step(15);
    EXPECT_TRUE(girl->IsInState<State_Aim>());
    Step(15);
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
}

// This case needs a guard and ground instead of the two children, so it stands on the enemy
// fixture.
class StoneGuardTest : public EnemyTest {};

TEST_F(StoneGuardTest, TheRealStoneWakingASleeperFreesTheSlingshot) {
    Ground();
    EnemyController* guard = Guard(10);
    auto* p = guard->gameObject()->AddComponent<AI_PermanentBehaviour>();
    p->BehaveLike = AI_PermanentBehaviour::BehaveType::Policeman;
    Step(2);
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Sleep>(4.f, nullptr, engine::Vector3{}));
    auto* sling = GameObject::Create("Sling")->AddComponent<SlingShot>();
    StoneBeheviour* stone = LoneStone(guard->transform()->position() + engine::Vector3{0.3f, 0, 0});
    engine::Ref<GameObject> object(stone->gameObject());
    stone->SetVelocity({1, 0, 0});
    // No shot was fired here, so the stone is entered by hand as the one in flight. Until it is
    // gone the slingshot would refuse another.
    sling->bulletShot = stone->gameObject();
    Step();
    // The cast gives null once the current state is no longer the sleep, whichever state has
    // followed it.
    EXPECT_EQ(dynamic_cast<AI_State_Sleep*>(guard->stateMachine->currentMachineState().get()), nullptr);
    EXPECT_FALSE(sling->isBulletFlying());
    EXPECT_TRUE(Gone(object));
}

}  // namespace
}  // namespace tavlin::test
