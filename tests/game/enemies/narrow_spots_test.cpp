// Narrow passages: only the boy is slowed and marked, and passing through an entrance leaves
// his side checks as they were.
#include <gtest/gtest.h>

#include "game/characters/character_motor.h"
#include "game/enemies/narrow_spots.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

using NarrowSpotsTest = ChildrenTest;

// The trigger handlers are called directly, so the test alone sets the order of entries and exits.
// The girl goes first, while the spot is empty, to show that she is not stored in inside either.
TEST_F(NarrowSpotsTest, TheSpotSlowsTheBoyOnlyAndLetsHimGoAtFullSpeed) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy);
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    auto* spot = Zone<NarrowSpot>("Untagged");

    spot->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_FLOAT_EQ(girl->movement->speedMultiplier, 1);
    EXPECT_FALSE(girl->myState.isNearNarrowSpace);
    EXPECT_EQ(spot->inside.get(), nullptr);

    spot->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_EQ(spot->inside.get(), boy);
    EXPECT_FLOAT_EQ(boy->movement->speedMultiplier, 0.5f);
    EXPECT_TRUE(boy->myState.isNearNarrowSpace);

    // The boy is still held in inside here. An exit that did not check who is leaving would clear
    // his mark while he stands in the passage.
    spot->OnTriggerExit2D(ColliderOf(girl));
    EXPECT_TRUE(boy->myState.isNearNarrowSpace) << "the girl leaving changes nothing";
    spot->OnTriggerExit2D(ColliderOf(boy));
    EXPECT_FLOAT_EQ(boy->movement->speedMultiplier, 1);
    EXPECT_FALSE(boy->myState.isNearNarrowSpace);
}

TEST_F(NarrowSpotsTest, PassingAnEntranceLeavesTheSideChecksAsTheyWere) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy);
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    auto* entrance = Zone<NarrowEntrance>("Untagged");
    // The two sides start out different, left on and right off. Entering turns them into left off
    // and right on, so an exit that simply switched both sides on would fail the last checks.
    boy->movement->rectRightEnabled = false;

    entrance->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_FALSE(boy->movement->rectLeftEnabled);
    EXPECT_TRUE(boy->movement->rectRightEnabled);
    // She enters while the boy is inside: her own sides stay on, and his remembered ones must
    // survive until he leaves.
    entrance->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_TRUE(girl->movement->rectLeftEnabled);
    EXPECT_TRUE(girl->movement->rectRightEnabled);

    entrance->OnTriggerExit2D(ColliderOf(boy));
    EXPECT_TRUE(boy->movement->rectLeftEnabled);
    EXPECT_FALSE(boy->movement->rectRightEnabled);
    EXPECT_EQ(entrance->inside.get(), nullptr);
}

}  // namespace
}  // namespace tavlin::test
