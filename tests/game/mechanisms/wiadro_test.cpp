// The bucket on its three-step rail: up once to the top, then all the way down, and its record.
#include <gtest/gtest.h>

#include "game/mechanisms/wiadro.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Pushes a bucket up and down its rail and checks its height, its flags, how often its actions ran
// and its saved record. SetUp builds a rail three units long, Push feeds the input frame by frame,
// and the tests read the outcome from the bucket's public fields. The way down finishes only once
// the top has been reached, so the order of the pushes matters.
class WiadroTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Well");
        bucket = o->AddComponent<Wiadro>();
        engine::GameObject* pail = engine::GameObject::Create("Bucket");
        pail->transform()->SetParent(o->transform(), false);
        pail->transform()->SetLocalPosition({0, 1, 0});
        bucket->wiadro = pail->transform();
        // The pail hangs at height 1 and this lowers it to 0; the three changes of 1 then put the
        // top at 3.
        bucket->startingPositionChange = {0, -1, 0};
        bucket->position1Change = bucket->position2Change = bucket->position3Change = {0, 1, 0};
        bucket->movementSpeed = 60;  // two units a frame
        for (auto* a : {&bucket->onMove, &bucket->onStop, &bucket->onEnd, &bucket->onEnd2})
            *a = o->AddComponent<GameplayAction>();
        Step(1);
    }
    // Pushes in f for n frames.
    void Push(float f, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Move has to be called again before each step: a frame stepped without it is how the
            // bucket learns that the push has ended.
            bucket->Move(f);
            Step(1);
        }
    }
    float Height() const { return bucket->wiadro->localPosition().y; }
    Wiadro* bucket = nullptr;
};

TEST_F(WiadroTest, PushingDownAtTheBottomFirstOnlyStartsAndStops) {
    EXPECT_FLOAT_EQ(Height(), 0);
    Push(-1, 3);
    Step(2);  // the stop shows one frame after the push ends
    EXPECT_FLOAT_EQ(Height(), 0);
    EXPECT_EQ(bucket->onMove->timesUsed, 1);
    EXPECT_EQ(bucket->onStop->timesUsed, 1);
    EXPECT_EQ(bucket->onEnd2->timesUsed, 0);
    EXPECT_FALSE(bucket->block2);
}

TEST_F(WiadroTest, GoesUpOnceThenAllTheWayDownAndFinishes) {
    Push(1, 3);
    EXPECT_EQ(bucket->current, 2);
    Push(1, 2);
    EXPECT_FLOAT_EQ(Height(), 3);
    EXPECT_EQ(bucket->onEnd->timesUsed, 1);
    EXPECT_TRUE(bucket->alreadyDone);
    EXPECT_FALSE(bucket->block);
    EXPECT_EQ(bucket->ProcessSave(), R"({"current":2,"alreadyDone":true,"block":false,"block2":false})");
    Push(-1, 2);
    EXPECT_EQ(bucket->current, 0);
    EXPECT_EQ(bucket->onEnd2->timesUsed, 0);
    Push(-1, 1);
    EXPECT_FLOAT_EQ(Height(), 0);
    EXPECT_EQ(bucket->onEnd2->timesUsed, 1);
    EXPECT_TRUE(bucket->block2);
    EXPECT_EQ(bucket->onEnd->timesUsed, 1);
}

TEST_F(WiadroTest, RestoreTakesTheFourFieldsAndEmptyTextNothing) {
    bucket->RestoreFromSave(R"({"current":1,"alreadyDone":true,"block":true,"block2":false})");
    EXPECT_EQ(bucket->current, 1);
    EXPECT_TRUE(bucket->alreadyDone);
    EXPECT_TRUE(bucket->block);
    bucket->RestoreFromSave("");
    EXPECT_EQ(bucket->current, 1);
    bucket->onEnd2 = nullptr;
    // The first record left alreadyDone true, so the bucket counts as having been at the top; with
    // current at 0 and block off, one push down is enough to finish.
    bucket->current = 0;
    bucket->block = false;
    Push(-1, 1);  // at the bottom after the top, but no onEnd2: logged and finished
    EXPECT_TRUE(bucket->block2);
}

}  // namespace
}  // namespace tavlin::test
