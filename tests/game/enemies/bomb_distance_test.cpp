// The bomb's proximity beeper: the bands a child walks through, blinding, closing, and its
// record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enemies/bomb_distance_fixture.h"

namespace tavlin::test {
namespace {

// The beeper acts when the band changes, so the expected strings depend on the order of the walk
// and not on distance alone: 8 is silent after 9.9 but fires after 40.
TEST_F(BombDistanceTest, AChildWalkingInAndOutFiresEachBandOnce) {
    EXPECT_EQ(At(30), "pip0") << "nobody inside is band 5";
    EXPECT_EQ(At(30), "");
    Enter();
    struct Case {
        float distance;
        const char* fired;
    };
    // The pairs sit on the band edges: 25 already counts as far while 24 does not, and 10 still
    // belongs to band 2 while 9.9 falls in band 1.
    const std::vector<Case> walk = {{30, ""},          {24, "idle"},  {25, "pip0"},  {17, "pip1"},
                                    {10, "idle2 pip2"}, {9.9f, "pip3 idle2"}, {8, ""}, {12, "idle2 pip2"},
                                    {19, "pip1"},       {22, "idle"},  {40, "pip0"},  {8, "pip3 idle2"}};
    for (const Case& c : walk) EXPECT_EQ(At(c.distance), c.fired) << "at " << c.distance;
    EXPECT_EQ(beeper->last, 1);
    // Leaving the zone outweighs the distance: 8 units then counts as band 5, just as 30 did
    // before anyone entered.
    beeper->OnTriggerExit2D(ColliderOf(boy));
    EXPECT_EQ(At(8), "pip0") << "gone from the zone";
}

TEST_F(BombDistanceTest, BlindingSuspendsTheBandsAndClosingSilencesThemForGood) {
    Enter();
    EXPECT_EQ(At(12), "idle2 pip2");
    beeper->Blind(true);
    EXPECT_EQ(Trace(), "blind2Start") << "12 units is not nearer than 10";
    EXPECT_EQ(At(12), "");
    beeper->Blind(false);
    EXPECT_EQ(Trace(), "blind2End");
    EXPECT_EQ(At(12), "idle2 pip2") << "the band fires again";
    EXPECT_EQ(At(5), "pip3 idle2");
    beeper->Blind(true);
    EXPECT_EQ(Trace(), "blindStart");
    beeper->Blind(false);
    EXPECT_EQ(Trace(), "blindEnd");

    struct Case {
        float distance;
        const char* closing;
    };
    for (const Case& c : std::vector<Case>{{24, "close pip0"}, {30, "close2 pip0"}}) {
        // The Close of the round before cleared doUpdate, and without it the beeper would not
        // react to the new distance.
        beeper->doUpdate = true;
        // The result is dropped on purpose: At empties the trace, so the check below sees only
        // what Close itself fires.
        At(c.distance);
        beeper->Close();
        EXPECT_EQ(Trace(), c.closing) << "at " << c.distance;
        EXPECT_FALSE(beeper->doUpdate);
        EXPECT_EQ(At(8), "");
    }
    beeper->Blind(true);
    EXPECT_TRUE(beeper->blind);
    EXPECT_EQ(beeper->last, 0);
    EXPECT_EQ(Trace(), "") << "blinding a closed beeper fires nothing";
}

TEST_F(BombDistanceTest, ItsRecordRestoresAWorkingBeeperThatStaysSilentInItsBand) {
    beeper->last = 2;
    beeper->blind = true;
    EXPECT_EQ(beeper->ProcessSave(), R"({"last":2,"blind":true,"doUpdate":true})");
    Enter();
    // Band 3 comes back as already announced, so 17 and 16 fire nothing and the first sound is the
    // move into band 2 at 12.
    beeper->RestoreFromSave(R"({"last":3,"blind":false,"doUpdate":true})");
    EXPECT_EQ(beeper->last, 3);
    EXPECT_FALSE(beeper->blind);
    EXPECT_EQ(At(17), "");
    EXPECT_EQ(At(16), "");
    EXPECT_EQ(At(12), "idle2 pip2");
    // The text stands where a number belongs, so last keeps the 2 it got at 12 units.
    beeper->RestoreFromSave(R"({"last":"three"})");
    EXPECT_EQ(beeper->last, 2) << "a damaged record changes nothing";
}

}  // namespace
}  // namespace tavlin::test
