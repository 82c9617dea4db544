/*
 * Runs VerticalMovement in small physics scenes and reads back the height, the grounded flag, the
 * body type and the surface events it produces. Most scenes lay a box of height 1 centred at y
 * -0.5, so the ground's top is at 0. A walker's foot is 1 below its position, so it stands at y 1,
 * and an item's foot is 0.3 below, so it rests at 0.3. Most tests step frames to let the component
 * act, while a few call its methods directly to see one result alone.
 */
#include "game/characters/vertical_movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/audio/set_surface_type.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/platform.h"
#include "tests/game/characters/walker_fixture.h"

namespace tavlin::test {
namespace {

using engine::RigidbodyType2D;

class GroundTest : public WalkerTest {
protected:
    // The box is made untagged and with a plain collider, so the trigger flag and the surface tag
    // which the first test finds come from adding SetSurfaceType. At height 0.5 around y 0 it
    // reaches from -0.25 to 0.25, so a foot on the ground at 0 is inside it.
    static engine::GameObject* Marker(const std::string& name, float x, SurfaceType type) {
        engine::GameObject* go = Box(name, {x, 0}, {2, 0.5f}, "Untagged");
        go->AddComponent<SetSurfaceType>()->surfaceType = type;
        return go;
    }
    // An object that follows the ground by itself (an item): body, box and follower.
    static VerticalMovement* Item(engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("Item");
        // The object stays inactive until its check offset and radius are set, so it does not
        // start with the default values.
        go->SetActive(false);
        go->SetLayer(kLayer);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        auto* v = go->AddComponent<VerticalMovement>();
        // The foot lies 0.3 below the centre while the box reaches down only 0.2, so a landed
        // item's collider ends 0.1 above the ground.
        v->groundCheckOffset = {0, -0.3f, 0};
        v->groundCheckRadius = 0.15f;
        go->SetActive(true);
        return v;
    }
};

TEST_F(GroundTest, EachMarkedObjectRaisesTheSurfaceEventOnceWhenFirstMet) {
    Box("Ground", {0, -0.5f}, {40, 1});
    engine::GameObject* gravel = Marker("Gravel", 2, SurfaceType::Gravel);
    Marker("Metal", 6, SurfaceType::Metal);
    EXPECT_TRUE(gravel->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_EQ(gravel->tag(), VerticalMovement::SURFACE_INDICATOR);
    Walker w = MakeWalker({-2, 1});
    w.vertical->checkSurfaceType = true;
    std::vector<SurfaceType> heard;
    w.vertical->OnSurfaceChanged += [&](SurfaceType t) { heard.push_back(t); };
    Step();
    // The markers cover x 1 to 3 and 5 to 7, and the walk from -2 must end beyond 8, so both are
    // entered and left. Comparing the whole list checks order and count: an event in each frame
    // would add repeated entries.
    Walk(w, 1, 120);  // across both markers, standing on each for many frames
    ASSERT_GT(w.x(), 8);
    EXPECT_EQ(heard, (std::vector<SurfaceType>{SurfaceType::Gravel, SurfaceType::Metal}));
    // Walking back over the metal onto the gravel: each is a new surface again.
    Walk(w, -1, 75);
    // The metal was left at x 7 on the way out, so meeting it again raises a second Metal directly
    // after the first. The gravel's right edge is at 3, hence the limit.
    ASSERT_LT(w.x(), 3);  // on the gravel again
    EXPECT_EQ(heard, (std::vector<SurfaceType>{SurfaceType::Gravel, SurfaceType::Metal, SurfaceType::Metal,
                                               SurfaceType::Gravel}));
}

TEST_F(GroundTest, AMovingPlatformCountsAsGroundButGivesNoHeight) {
    engine::GameObject* lift = Box("Lift", {0, -0.5f}, {4, 1});
    auto* platform = lift->AddComponent<Platform>();
    // The flag is set by hand below, so the lift itself stays in place and the walker's height
    // alone can change.
    platform->SetEnabled(false);  // only its travelling flag counts here, no trip runs
    Walker w = MakeWalker({0, 1.4f}, false);
    Step();
    EXPECT_NEAR(w.y(), 1, 1e-3);
    platform->moving = true;
    // The foot is now 0.2 above the lift's top, within the check radius of 0.25. The walker is
    // therefore grounded, yet it is not pulled down to y 1 while the platform counts as moving.
    w.go->transform()->SetPosition({0, 1.2f, 0});
    Step(5);
    EXPECT_TRUE(w.vertical->isGrounded());
    EXPECT_FLOAT_EQ(w.y(), 1.2f);  // kept its height
    // Clearing the flag makes the lift ordinary ground again, and the remaining gap of 0.2 is
    // closed.
    platform->moving = false;
    Step(5);
    EXPECT_NEAR(w.y(), 1, 1e-2);
}

TEST_F(GroundTest, AChildWaitingNearAPlatformWhileTheOtherIsPlayedKeepsItsHeight) {
    Box("Ground", {0, -0.5f}, {40, 1});
    engine::GameObject* go = engine::GameObject::Create("Boy");
    go->SetActive(false);
    go->SetLayer(kLayer);
    go->transform()->SetPosition({0, 1.5f, 0});
    auto* boy = go->AddComponent<CharacterControler>();
    boy->myState.isNearPlatform = true;
    auto* v = go->AddComponent<VerticalMovement>();
    v->groundCheckOffset = {0, -1, 0};
    // From y 1.5 the foot is at 0.5, and a radius of 0.6 reaches 0.1 below the ground's top.
    // Ground is within reach, so an unchanged height comes from the child's state and not from a
    // miss.
    v->groundCheckRadius = 0.6f;
    go->SetActive(true);
    EXPECT_EQ(v->CalculateVerticalPosition({0, 1.5f, 0}).y, 1.5f);
    // Being near a platform holds the height only for a child that is not controlled; with this
    // one flag changed, the same call gives a lower position.
    boy->myState.isControlled = true;
    EXPECT_LT(v->CalculateVerticalPosition({0, 1.5f, 0}).y, 1.5f);
}

TEST_F(GroundTest, AnItemFallsLandsAndStaysWhereItLands) {
    Box("Ground", {0, -0.5f}, {40, 1});
    VerticalMovement* item = Item({0, 3});
    engine::Rigidbody2D* body = item->GetComponent<engine::Rigidbody2D>();
    Step();
    EXPECT_FALSE(item->isGrounded());
    // In the air the body is Dynamic, so physics makes it fall; on landing it becomes Kinematic,
    // which gravity does not move.
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    Step(60);
    EXPECT_TRUE(item->isGrounded());
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_NEAR(item->transform()->position().y, 0.3f, 0.02f);  // foot on the ground
}

TEST_F(GroundTest, NeverChangeBodyTypeKeepsTheBodyAsItIs) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    w.vertical->neverChangeBodyType = true;
    Step();
    // Static is neither the type used in the air nor the one used on the ground, so any change by
    // the component would show.
    w.body->SetBodyType(RigidbodyType2D::Static);
    w.go->transform()->SetPosition({0, 6, 0});
    Step(2);
    EXPECT_FALSE(w.vertical->isGrounded());
    EXPECT_EQ(w.body->bodyType(), RigidbodyType2D::Static);
}

TEST_F(GroundTest, AScaledDownWalkerKeepsItsFootOnTheGround) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    Step();
    w.go->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // At half scale the foot offset of 1 becomes 0.5, so the foot is 0.1 above the ground and
    // snapping must give y 0.5. An unscaled offset would give 1.
    w.go->transform()->SetPosition({0, 0.6f, 0});
    w.vertical->Snap();
    EXPECT_NEAR(w.y(), 0.5f, 1e-4);
}

TEST_F(GroundTest, SaveRecordKeepsItsKeysAndRestoresWithoutTouchingTheBody) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    Step();
    // The text is compared as a whole, so renaming a key, changing the order or writing a number
    // differently breaks this test. The walkMask of 65536 is 1 << 16, the bit of kLayer.
    const std::string text = w.vertical->ProcessSave();
    EXPECT_EQ(text,
              R"({"autoUpdate":false,"snapToGroundAtStart":false,"walkMask":65536,)"
              R"("bodyId":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
              R"("_isGrounded":true,"neverChangeBodyType":false,"changingOffsetIndex":0,)"
              R"("groundCheckOffset":{"x":0.0,"y":-1.0,"z":0.0},"checkSurfaceType":false,)"
              R"("currentGroundObjectId":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
              R"("startingOffset":{"x":0.0,"y":-1.0,"z":0.0},"groundCheckRadius":0.25,"aboveGroundSmoothing":25.0,)"
              R"("startZ":0.0,"isGrounded":true})");
    // The two ground flags disagree on purpose, to show which one is read. No frame is stepped
    // afterwards, so the checks see what the restore alone did: the walker counts as ungrounded
    // while its body is still Kinematic.
    w.vertical->RestoreFromSave(
        R"({"_isGrounded":true,"isGrounded":false,"groundCheckRadius":0.5,"changingOffsetIndex":3,"bodyId":{"t1":"","t2":""}})");
    EXPECT_FALSE(w.vertical->isGrounded());  // the ground state comes from "isGrounded"
    EXPECT_EQ(w.vertical->groundCheckRadius, 0.5f);
    EXPECT_EQ(w.vertical->changingOffsetIndex, 3);
    EXPECT_EQ(w.vertical->body.get(), w.body);
    EXPECT_EQ(w.body->bodyType(), RigidbodyType2D::Kinematic);
    // Empty records change nothing: the radius keeps the 0.5 of the restore above and does not
    // fall back to the walker's 0.25.
    for (const char* nothing : {"", "{}", "{ }"}) {
        w.vertical->RestoreFromSave(nothing);
        EXPECT_EQ(w.vertical->groundCheckRadius, 0.5f);
    }
}

}  // namespace
}  // namespace tavlin::test
