// The hold-hands geometry: the points from the two shoulders, the height rule, the shared
// pointer and the custom and lever pointers.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/characters/hold_hands_fixture.h"

namespace tavlin::test {
namespace {

// The tolerance of 1e-3 absorbs float rounding and the row that is 1.0001 lower, whose hold point
// lands about 0.0001 short of the 0.75 in the table.
void ExpectNearPoint(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Root heights and shoulders are separate inputs because the height rule compares the roots, while
// the points are built from the shoulders. A row can therefore put one child lower and still keep
// a level shoulder line at y = 1.
struct ShoulderCase {
    const char* name;
    float girlY, boyY;                       // the children's root heights
    engine::Vector3 girlShoulder, boyShoulder;
    bool towardGirl;
    float drop;
    engine::Vector3 hold;                    // expected hold point
};

// The expected points start at the middle of the shoulder line and move h units along it toward
// the chosen child. With shoulders at 2 and 0 the middle is 1, so h = 1 gives the girl's 2. Once
// the chosen child is more than 1 lower, h turns negative, growing from -0.25 to -1 at 1.6. For
// 1.3 that is -0.25 - 0.3 * 1.25 = -0.625, hence x = 1 - 0.625 = 0.375.
TEST_F(HoldHandsTest, PointsFromTheShouldersAsATable) {
    const ShoulderCase cases[] = {
        {"level, on the girl's shoulder", 0, 0, {2, 1, 0}, {0, 1, 0}, true, 0, {2, 1, 0}},
        {"girl 1.3 lower: h = -0.625", -1.3f, 0, {2, 1, 0}, {0, 1, 0}, true, 0, {0.375f, 1, 0}},
        {"girl 1.6 or more lower: 1 toward the boy", -2, 0, {2, 1, 0}, {0, 1, 0}, true, 0, {0, 1, 0}},
        {"girl exactly 1 lower: stays", -1, 0, {2, 1, 0}, {0, 1, 0}, true, 0, {2, 1, 0}},
        {"just over 1 lower: h jumps to -0.25", -1.0001f, 0, {2, 1, 0}, {0, 1, 0}, true, 0, {0.75f, 1, 0}},
        {"girl higher: no swing", 1.5f, 0, {2, 1, 0}, {0, 1, 0}, true, 0, {2, 1, 0}},
        {"toward the boy", 0, 0, {2, 1, 0}, {0, 1, 0}, false, 0, {0, 1, 0}},
        {"toward the boy, boy 1.3 lower", 0, -1.3f, {2, 1, 0}, {0, 1, 0}, false, 0, {1.625f, 1, 0}},
        {"girl on the left", 0, 0, {-2, 1, 0}, {0, 1, 0}, true, 0, {-2, 1, 0}},
        {"dropped line", 0, 0, {2, 1, 0}, {0, 1, 0}, true, 0.25f, {2, 0.75f, 0}},
    };
    for (const ShoulderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a fresh engine, so the children and pointer of the previous row cannot
        // take part in this one. The components and the ready root have to be set up again before
        // anything is created.
        engine::Engine::Reset();
        RegisterGameComponents();
        MakeReadyRoot();
        // The row's pointer must find the shared slot empty, because a second plain pointer
        // removes itself.
        HoldHandsPointer::instance = nullptr;
        Children(c.girlY, c.boyY, c.girlShoulder, c.boyShoulder);
        HoldHandsPointer* p = Pointer();
        p->towardGirl = c.towardGirl;
        p->drop = c.drop;
        p->offDistance = 0.5f;
        p->handsPointOffset = 0.3f;
        Step(2);
        ASSERT_TRUE(p->isActiveAndEnabled());
        ExpectNearPoint(p->holdPoint(), c.hold, "hold");
        // Lead and follow lie on the shoulder line, symmetric about the hold point.
        const engine::Vector3 along = (c.girlShoulder - c.boyShoulder).normalized() * 0.5f;
        // Lead is on the girl's side of the hold point even when the hold is toward the boy: there
        // the hold is x = 0, lead 0.5 and follow -0.5. With the girl on the left the line
        // reverses, so lead is x = -2.5.
        ExpectNearPoint(p->leadPoint(), c.hold + along, "lead");
        ExpectNearPoint(p->followPoint(), c.hold - along, "follow");
        // Level shoulders: the hands point is below the line whichever child stands left.
        ExpectNearPoint(p->handsPoint, c.hold + engine::Vector3{0, -0.3f, 0}, "hands");
    }
}

TEST_F(HoldHandsTest, PointsFollowTheShouldersEveryFrame) {
    Children(0, 0, {2, 1, 0}, {0, 1, 0});
    HoldHandsPointer* p = Pointer();
    Step(2);
    // Only the bone moves, not the girl's root. The middle becomes x = 2 and the hold point 3,
    // which also shows that h counts units and not a share of the line: a share would give 4.
    girlBone->transform()->SetPosition({4, 1, 0});
    Step();
    ExpectNearPoint(p->holdPoint(), {3, 1, 0}, "hold");
}

TEST_F(HoldHandsTest, AMissingShoulderBoneDisablesThePointerWithAWarning) {
    girl = Child("Girl", CharacterType::girl, false, 2);
    boy = Child("Boy", CharacterType::boy, true, 0);
    // Only the boy gets his bone, so the girl's lookup is the one that fails.
    Part(boy->transform(), HoldHandsPointer::kBoyShoulder, {0, 1, 0});
    engine::LogCapture log;
    HoldHandsPointer* p = Pointer("Hands");
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Hands is not set properly"));
    EXPECT_FALSE(p->enabled());
    ExpectNearPoint(p->holdPoint(), {0, 0, 0}, "hold keeps its default");
}

TEST_F(HoldHandsTest, TheFirstPointerIsSharedAndASecondRemovesItself) {
    HoldHandsPointer* first = Pointer("First");
    // Held through Ref because the object is destroyed during the next frame; a raw pointer would
    // dangle at the check below.
    engine::Ref<HoldHandsPointer> second = Pointer("Second");
    engine::Ref<CustomHoldHandsPointer> custom = Pointer<CustomHoldHandsPointer>("Custom");
    EXPECT_EQ(HoldHandsPointer::instance.get(), first);
    Step();
    EXPECT_EQ(second.get(), nullptr);  // removed itself
    // A custom pointer can live beside the shared one: it neither takes the slot nor removes
    // itself.
    EXPECT_NE(custom.get(), nullptr);
    EXPECT_EQ(HoldHandsPointer::instance.get(), first);
    // A destroyed shared pointer reads absent; the next stage's takes its place.
    engine::DestroyNow(first->gameObject());
    EXPECT_EQ(HoldHandsPointer::instance.get(), nullptr);
    // The slot is taken as soon as the component is added; no frame runs before the check.
    HoldHandsPointer* next = Pointer("Next");
    EXPECT_EQ(HoldHandsPointer::instance.get(), next);
}

TEST_F(HoldHandsTest, CustomPointersTakeTheirFiguresFromTheBonesParents) {
    Children(0, 0, {2, 1, 0}, {0, 1, 0});
    engine::GameObject* lever = engine::GameObject::Create("Lever");
    lever->transform()->SetPosition({5, 2, 0});
    auto* custom = Pointer<CustomHoldHandsPointer>("Custom");
    // The points are assigned after the component was added, so the figures are looked up in the
    // frames that follow.
    custom->girlPoint = girlBone->transform();
    custom->boyPoint = boyBone->transform();
    auto* wajcha = Pointer<WajchaHoldHandsPointer>("Wajcha");
    // The lever has no parent, so its own transform has to serve as the figure.
    wajcha->girlPoint = lever->transform();
    wajcha->boyPoint = boyBone->transform();
    wajcha->offDistance = 1;
    Step(2);
    EXPECT_EQ(custom->girl.get(), girl->transform());
    EXPECT_EQ(custom->boy.get(), boy->transform());
    ExpectNearPoint(custom->holdPoint(), {2, 1, 0}, "custom hold");
    // The lever holds the point on itself; the other points still come from the line.
    EXPECT_EQ(wajcha->girl.get(), lever->transform());
    ExpectNearPoint(wajcha->holdPoint(), {5, 2, 0}, "lever hold");
    // The line runs from the boy's bone at (0, 1) to the lever at (5, 2), giving the direction (5,
    // 1). With offDistance 1, lead is one unit beyond the lever, at about (5.98, 2.20).
    const engine::Vector3 dir = engine::Vector3{5, 1, 0}.normalized();
    ExpectNearPoint(wajcha->leadPoint(), engine::Vector3{5, 2, 0} + dir, "lever lead");
}

}  // namespace
}  // namespace tavlin::test
