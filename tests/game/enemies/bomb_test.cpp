// The living bomb: its zone wakes it for each new child and puts it to sleep when the last one
// has gone; a broken nose makes it panic, burst its eyes and go still for good. Its pupils look
// at the nearer child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mechanisms/add_force.h"
#include "tests/game/enemies/bomb_fixture.h"

namespace tavlin::test {
namespace {

// The zone is driven by calling its handlers directly, so where the children stand plays no part.
// The phase counts add up over the test: the girl's arrival raises phase 2 from 1 to 2 rather than
// starting again.
TEST_F(BombTest, EachNewChildWakesItAndTheLastToLeavePutsItToSleep) {
    EXPECT_EQ(Playing("eyes"), "oczySpie");
    engine::LogCapture log;
    creature->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_EQ(Playing("eyes"), "oczyOtwieram");
    creature->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_EQ(BombPhaseCount(log, 2), 1) << "the same collider counts once";
    Step(20, kBombDt);  // the opening clip and 0.4 s more
    EXPECT_EQ(Playing("eyes"), "oczyWkurw");
    EXPECT_EQ(Playing("mouth"), "ustaOtwarte");
    creature->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_EQ(BombPhaseCount(log, 2), 2);
    creature->OnTriggerExit2D(ColliderOf(boy));
    EXPECT_EQ(BombPhaseCount(log, 6), 0) << "the girl is still there";
    creature->OnTriggerExit2D(ColliderOf(girl));
    EXPECT_EQ(BombPhaseCount(log, 6), 1);
    EXPECT_EQ(Playing("eyes"), "oczyZamykam");
    // 40 steps of 0.05 s give 2 s, enough for the closing clip to end and the sleeping clips to
    // take over.
    Step(40, kBombDt);
    EXPECT_EQ(Playing("eyes"), "oczySpie");
    EXPECT_EQ(Playing("eyebrow"), "brew");
}

TEST_F(BombTest, ASleepingMouthIsReplayedAfterARandomPauseUntilAnotherStatePlays) {
    engine::AnimatorState* mouth = Part("mouth")->state();
    ASSERT_NE(mouth, nullptr);
    float t = 0, before = mouth->time();
    // A replay shows as the clip time jumping back, so the loop runs while time does not fall. The
    // 6 s bound ends it if no replay comes.
    while (t < 6 && mouth->time() >= before) {
        before = mouth->time();
        Step(1, kBombDt);
        t += kBombDt;
    }
    EXPECT_EQ(Playing("mouth"), "usta");
    EXPECT_GE(t, 1 - 1e-3f) << "not before the 1 s clip is over";
    // The upper limit is the 1 s clip plus the longest pause of 4 s, with two frames allowed for
    // starting and noticing the replay.
    EXPECT_LE(t, 5 + 2 * kBombDt) << "nor more than 4 s after";
    creature->Phase2();
    // 120 steps are 6 s, longer than the 5 s a sleeping replay can take, so one still pending
    // would have shown by now.
    Step(120, kBombDt);
    EXPECT_EQ(Playing("mouth"), "ustaOtwarte") << "the sleeping loop ended with the waking";
}

// The phases are called by hand with no step between them, so the checks see what each call does
// at once and not what later frames add.
TEST_F(BombTest, ABrokenNosePanicsBurstsTheEyesAndStaysAwake) {
    creature->OnTriggerEnter2D(ColliderOf(boy));
    creature->toLateToSleep = true;
    creature->Phase3();
    EXPECT_EQ(Playing("whole"), "bomb");
    EXPECT_EQ(engine::GameObject::Find("Nose")->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Dynamic);
    creature->Phase4();
    EXPECT_FALSE(eyePiece->activeSelf());
    EXPECT_FALSE(Part("clock")->gameObject()->activeSelf());
    auto* flying = engine::GameObject::Find("FlyingEye");
    EXPECT_TRUE(flying->activeInHierarchy());
    EXPECT_TRUE(flying->GetComponent<addForce>()->fired);
    EXPECT_FALSE(lip->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("Hinge")->activeSelf());
    creature->Phase5();
    for (const char* part : {"eyes", "whole", "mouth", "eyebrow"}) EXPECT_FALSE(Part(part)->enabled()) << part;
    EXPECT_TRUE(Part("anthen")->enabled());
    // Capturing starts only here, which leaves out the phase 2 line from the boy's entry at the
    // top of the test.
    engine::LogCapture log;
    creature->OnTriggerExit2D(ColliderOf(boy));
    creature->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_EQ(BombPhaseCount(log, 6) + BombPhaseCount(log, 2), 0) << "the zone no longer matters";
}

TEST_F(BombTest, PupilsLookAtTheNearerChildFromTheirRest) {
    engine::GameObject* pupil = engine::GameObject::Create("Pupil");
    // The place is set before the eye component is added, so the rest point the cases measure from
    // is (0, 1).
    pupil->transform()->SetPosition({0, 1, 0});
    auto* eye = pupil->AddComponent<bombEyes>();
    Step(1, kBombDt);
    struct Case {
        const char* name;
        engine::Vector3 boy, girl, pupil;
    };
    // The pupil moves at most 0.5 from its rest towards the child. In the tie both children are 3
    // units from (0, 1). In the last case the boy is about 0.36 away, less than 0.5, so the pupil
    // lands on him.
    const std::vector<Case> cases = {
        {"the boy 3 units away", {3, 1, 0}, {-8, 1, 0}, {0.5f, 1, 0}},
        {"a tie looks at the boy", {0, 4, 0}, {0, -2, 0}, {0, 1.5f, 0}},
        {"the girl nearer", {9, 1, 0}, {-2, 1, 0}, {-0.5f, 1, 0}},
        {"a child within reach draws the pupil onto it", {0.3f, 1.2f, 0}, {9, 1, 0}, {0.3f, 1.2f, 0}},
    };
    for (const Case& c : cases) {
        boy->transform()->SetPosition(c.boy);
        girl->transform()->SetPosition(c.girl);
        Step(1, kBombDt);
        const engine::Vector3 p = pupil->transform()->position();
        EXPECT_NEAR(p.x, c.pupil.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.pupil.y, 1e-4f) << c.name;
        // The girl's x of -2 marks the one case where she is the target; a new case with her
        // nearer needs this test changed too.
        EXPECT_EQ(eye->currentTarget.get(), c.girl.x == -2 ? girl->gameObject() : boy->gameObject()) << c.name;
    }
}

}  // namespace
}  // namespace tavlin::test
