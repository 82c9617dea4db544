// The ladder components: the ends' prompts, the world values as the ladder moves, the
// pushable ladder's blockers and push points, and scenes that lack a piece.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/character_states/prompt_objects.h"
#include "tests/game/character_states/ladder_fixture.h"

namespace tavlin::test {
namespace {

// Exercises the ladder parts through direct calls: the prompt queries, the push component's
// trigger callbacks and the world positions. The tests build their scenes through the fixture or
// from scene text. The Make calls fill the shared ladder, ladderObject and crate pointers, so they
// have to run before EndZone or those pointers are used. Frames are stepped where a value has to
// settle after loading or moving; the other checks follow straight on the call.
class LadderComponentsTest : public LadderTest {};

// The low end answers the up query and the high end the down query, and neither answers once
// disabled. The pair stands 20 units or more from the ladder, so the boy meets the zones through
// these calls and not by contact.
TEST_F(LadderComponentsTest, EndsOfferTheirPromptOnlyWhileEnabled) {
    MakePair(-20, -25);
    MakeLadder(0);
    struct Case {
        bool high;
        bool enabled;
        bool up, down;  // the prompts offered
    };
    for (Case c : {Case{false, true, true, false}, Case{false, false, false, false}, Case{true, true, false, true},
                   Case{true, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.high) + std::to_string(c.enabled));
        engine::Collider2D* zone = EndZone(c.high);
        zone->GetComponent<LadderTrigger>()->isEnabled = c.enabled;
        EXPECT_EQ(boy->ProcessTriggersResultingInUp(zone), c.up);
        EXPECT_EQ(boy->ProcessTriggersResultingInDown(zone), c.down);
    }
}

TEST_F(LadderComponentsTest, WorldValuesFollowTheLadder) {
    MakeLadder(5);
    EXPECT_TRUE(ladder->lowTrigger->lowTrigger && !ladder->lowTrigger->highTrigger);
    EXPECT_TRUE(ladder->highTrigger->highTrigger && !ladder->highTrigger->lowTrigger);
    EXPECT_EQ(ladder->lowTrigger->ladder.get(), ladder);
    // Foot at (5, 0): the limits are 0 - 0.4 and 0 + 3.6, and the low entry lies at x 5 + 1 = 6.
    EXPECT_FLOAT_EQ(ladder->worldLowMax(), -0.4f);
    EXPECT_FLOAT_EQ(ladder->worldHighMax(), 3.6f);
    EXPECT_EQ(ladder->lowEntryPosition(), (engine::Vector3{6, -0.4f, 0}));
    EXPECT_TRUE(ladder->turnedRight());
    // Sideways as well as up: a pushed ladder is mounted where it stands.
    ladderObject->transform()->SetPosition({8, 2, 0});
    // The values are read after a frame at the new place: 2 - 0.4 = 1.6, 2 + 3.6 = 5.6, and the
    // entry at x 8 + 1 = 9.
    Step();
    EXPECT_FLOAT_EQ(ladder->worldLowMax(), 1.6f);
    EXPECT_FLOAT_EQ(ladder->worldHighMax(), 5.6f);
    EXPECT_EQ(ladder->highEntryPosition(), (engine::Vector3{9, 5.6f, 0}));

    // Without entry offsets the entry point is the ladder's own position, and the ladder no longer
    // counts as turned right. Awake is run again by hand because the fields change after loading.
    ladder->entryLowPosition = {};
    ladder->entryHighPosition = {};
    ladder->Awake();
    EXPECT_EQ(ladder->lowEntryPosition(), (engine::Vector3{8, 2, 0}));
    EXPECT_FALSE(ladder->turnedRight());
}

TEST_F(LadderComponentsTest, PushPointsSwitchEveryEndAndBlockersKeepTheirSide) {
    MakePushLadder(0);
    auto* push = crate->GetComponent<LadderPush>();
    ASSERT_NE(push, nullptr);
    Step();
    // Away from a push point the ladder cannot be changed, so Change leaves it closed.
    EXPECT_FALSE(push->canChange);
    push->Change();
    EXPECT_FALSE(push->open);

    auto* point = Box("Point", {0, 0}, {1, 1}, "LadderPushPoint")->GetComponent<engine::BoxCollider2D>();
    // The first round is an exit with no entry before it, which has to leave both ends off.
    for (bool on : {false, true, false}) {
        if (on) push->OnTriggerEnter2D(point);
        else push->OnTriggerExit2D(point);
        for (bool high : {false, true}) {
            LadderTrigger* end = EndZone(high)->GetComponent<LadderTrigger>();
            EXPECT_EQ(end->isEnabled, on);
            EXPECT_EQ(end->enabled(), on);
        }
    }

    auto* left = Box("WallL", {-2, 0}, {1, 1}, "Block")->GetComponent<engine::BoxCollider2D>();
    auto* right = Box("WallR", {2, 0}, {1, 1}, "Block")->GetComponent<engine::BoxCollider2D>();
    auto* ground = Box("Floor", {0, -3}, {1, 1}, "Ground")->GetComponent<engine::BoxCollider2D>();
    // The walls at -2 and 2 give the sides -1 and 1. The left wall's second entry adds nothing,
    // and the floor is passed over for its tag.
    push->OnTriggerEnter2D(left);
    push->OnTriggerEnter2D(right);
    push->OnTriggerEnter2D(left);
    push->OnTriggerEnter2D(ground);
    EXPECT_EQ(push->hitDirection, (std::vector<float>{-1, 1}));
    // One exit is enough although the wall entered twice, and it takes away only its own side.
    push->OnTriggerExit2D(left);
    EXPECT_TRUE(push->isNearBlock);
    EXPECT_TRUE(push->BlockedTowards(1));
    EXPECT_FALSE(push->BlockedTowards(-1));
    push->OnTriggerExit2D(right);
    EXPECT_FALSE(push->isNearBlock);
}

TEST_F(LadderComponentsTest, MissingPiecesAreLoggedAndOfferNothing) {
    MakePair(-20, -25);
    // The capture has to exist before the ladder is made, because the error is logged while the
    // scene loads.
    engine::LogCapture log;
    MakeLadder(0, /*withLow=*/false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Ladder Ladder has no low trigger"));
    // The unclaimed zone belongs to no end: it offers no prompt.
    engine::Collider2D* low = ladderObject->transform()->Find("LowEnd")->gameObject()->GetComponent<engine::Collider2D>();
    EXPECT_FALSE(boy->ProcessTriggersResultingInUp(low));
    EXPECT_FALSE(boy->ProcessTriggersResultingInDown(low));

    auto roots = LoadSceneText(R"({"name": "stray", "objects": [{"id": "stray", "name": "Stray", "tag": "Ladder",
        "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}, {"type": "LadderTrigger"}]}]})");
    ASSERT_FALSE(roots.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Ladder trigger Stray has no ladder"));
    EXPECT_FALSE(boy->ProcessTriggersResultingInUp(roots[0]->GetComponent<engine::Collider2D>()));
}

TEST_F(LadderComponentsTest, LiftSpotFindsItsLadderAndStartPoints) {
    // The ladder is a child of the spot, which is how the spot finds it. The start points are
    // offsets from the spot at x 3: 3 - 1 = 2 for the girl and 3 + 1 = 4 for the boy.
    auto roots = LoadSceneText(R"({"name": "spot", "objects": [{"id": "spot", "name": "Spot", "tag": "LadderJump",
        "transform": {"position": [3, 1, 0]}, "components": [{"type": "LadderJump", "id": "spot-c",
        "fields": {"startPositionGirl": [-1, 0, 0], "startPositionBoy": [1, 0, 0]}}]},)" +
                              LadderObjects(0, 2, "spot") + "]}");
    ASSERT_FALSE(roots.empty());
    Step();
    auto* spot = roots[0]->GetComponent<LadderJump>();
    EXPECT_EQ(spot->ladder.get(), roots[0]->GetComponentInChildren<Ladder>());
    EXPECT_EQ(spot->StartPosWorldGirl(), (engine::Vector3{2, 1, 0}));
    EXPECT_EQ(spot->StartPosWorldBoy(), (engine::Vector3{4, 1, 0}));
    // The scene text sets neither field, so these are the component's defaults.
    EXPECT_FLOAT_EQ(spot->boyTriesToGoDownTime, 0.75f);
    EXPECT_EQ(spot->movementScale, (engine::Vector2{1, 1}));
}

}  // namespace
}  // namespace tavlin::test
