// Taking and letting go of the partner's hand: the pairing distance and the line of sight, the
// placement that follows, the sounds and events, and the scripted pairing.
#include <gtest/gtest.h>

#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_events_broadcaster.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

// Sends the boy's pair key, or calls Pair directly, and checks roles, states, positions, sounds
// and events at chosen frames. A key press starts a routine that runs on for up to half a second,
// so the tests step past it before they press again or read the final state. Listen subscribes to
// the broadcaster of the current root, so it has to be called after SetUp. Tests with several
// cases call SetUp again for each, to start from a new root and ground.
class PairingTest : public PairTest {
protected:
    void PressPair() { Press({.movementChangeDown = true}); }
    // Counts the pairing events.
    void Listen() {
        auto* b = CharacterEventsBroadcaster::characterEventsBroadcaster();
        // The handlers write to this fixture's counters, so they must not be called after it is
        // gone.
        b->OnPaired.Subscribe([this] { ++paired; });
        b->OnUnPaired.Subscribe([this] { ++unpaired; });
    }
    int paired = 0, unpaired = 0;
};

// One placement of the girl, with the boy at 0: her position, whether a wall stands halfway, and
// whether the hand is taken.
struct DistanceCase {
    const char* what;
    float girlX;
    bool blockBetween;
    bool pairs;
};

TEST_F(PairingTest, ThePairKeyTakesAHandWithinReachAndInSight) {
    const std::vector<DistanceCase> cases = {
        {"within 3.3", 3.2f, false, true},
        {"beyond 3.3", 3.4f, false, false},
        {"a block between", 3.2f, true, false},
        {"on the other side", -3.2f, false, true},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Halfway to a girl at 3.2 is 1.6. She would be within reach, so only the line of sight
        // can refuse her.
        if (c.blockBetween) Box("Wall", {c.girlX / 2, 0}, {0.2f, 3}, "Block");
        MakePair(0, c.girlX);
        // The counter belongs to the fixture and outlives SetUp, so it is cleared to count this
        // case alone.
        paired = 0;
        Listen();
        PressPair();
        EXPECT_EQ(girl->IsInState<State_MoveAfter>(), c.pairs);
        EXPECT_EQ(boy->myState.roleInPair, c.pairs ? Role::Lead : Role::Alone);
        EXPECT_EQ(girl->myState.roleInPair, c.pairs ? Role::Follow : Role::Alone);
        EXPECT_EQ(paired, c.pairs ? 1 : 0);
        // True for the refused cases too: the routine starts with the key press and holds this
        // flag until its waits are over, whether or not a hand was taken.
        EXPECT_TRUE(CharacterControler::gettingIntoPair);
        Step(15);  // 0.5 s: both waits of the routine are over
        EXPECT_FALSE(CharacterControler::gettingIntoPair);
        EXPECT_FALSE(CharacterControler::switchInPogress());
    }
}

TEST_F(PairingTest, APairFormedStandingStillIsSlidToTheSpacing) {
    // Facing each other 3.2 apart, the boy controlled: each moves 0.4 toward the other.
    MakePair(0, 3.2f);
    PressPair();
    Step();
    EXPECT_NEAR(X(boy), 0, 0.01f) << "the slide starts two frames later";
    // Ends 24 frames, or 0.8 s, after the press. The gap has then shrunk from 3.2 to 2.8 - 0.4 =
    // 2.4.
    Step(22);
    EXPECT_NEAR(X(boy), 0.4f, 0.01f);
    EXPECT_NEAR(X(girl), 2.8f, 0.01f);
}

TEST_F(PairingTest, TheInPairSoundFollowsHalfASecondAfterThePairForms) {
    MakePair(0, 2.4f);
    PressPair();
    // The press took one frame, so these make 12, or 0.4 s. The six below bring it to 18 frames,
    // 0.6 s, past the half second.
    Step(11);  // 0.4 s
    EXPECT_EQ(Posts("Play_player_in_pair", "Boy"), 0);
    Step(6);
    EXPECT_EQ(Posts("Play_player_in_pair", "Boy"), 1);
}

TEST_F(PairingTest, TheLeadLetsGo) {
    MakePair(0, 2.4f);
    Listen();
    PressPair();
    // Lets the forming finish, its delayed sound included, so that the second press finds a
    // settled pair.
    Step(20);
    ASSERT_EQ(boy->myState.roleInPair, Role::Lead);
    PressPair();
    EXPECT_EQ(boy->myState.roleInPair, Role::Alone);
    EXPECT_EQ(girl->myState.roleInPair, Role::Alone);
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_EQ(Posts("Play_player_out_pair", "Boy"), 1);
    EXPECT_EQ(unpaired, 1);
    Step(15);
    EXPECT_EQ(Posts("Play_player_in_pair", "Boy"), 1) << "only the forming posts it";
}

// The two bars set on the boy, then whether the second press ends the pair and whether the parting
// sound is heard.
struct BarCase {
    const char* what;
    bool cantPair, cantUnpair;
    bool dissolves, outSound;
};

TEST_F(PairingTest, BarredPairsLetGoQuietlyOrNotAtAll) {
    // Barring the unpairing alone only silences it, and barring the pairing alone changes nothing
    // about letting go. It takes both bars to keep the pair together.
    const std::vector<BarCase> cases = {
        {"cannot unpair", false, true, true, false},
        {"cannot pair", true, false, true, true},
        {"both barred", true, true, false, false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakePair(0, 2.4f);
        PressPair();
        Step(15);
        // Set once the pair stands, so the bars act on the second press and not on the forming.
        boy->myState.cantPair = c.cantPair;
        boy->myState.cantUnpair = c.cantUnpair;
        PressPair();
        Step(15);
        EXPECT_EQ(boy->myState.roleInPair, c.dissolves ? Role::Alone : Role::Lead);
        EXPECT_EQ(girl->IsInState<State_Wait>(), c.dissolves);
        // The second case expects one sound and the third none, so this count relies on the
        // recorder starting empty after each SetUp.
        EXPECT_EQ(Posts("Play_player_out_pair", "Boy"), c.outSound ? 1 : 0);
    }
}

TEST_F(PairingTest, AScriptedPairingLooksOnlyAtThePartnersState) {
    // Ten units are far beyond the 3.3 that the key allows, so a distance check would refuse this
    // pair.
    MakePair(0, 10);
    Listen();
    boy->Pair(false, false);
    EXPECT_TRUE(girl->IsInState<State_MoveAfter>());
    EXPECT_EQ(boy->myState.roleInPair, Role::Lead);
    EXPECT_EQ(paired, 0);
    Step(15);
    EXPECT_NEAR(X(girl), 10, 0.01f) << "no placement";

    // A partner that is not waiting is not taken.
    SetUp();
    // One unit apart and in plain sight, so her state is the only ground for refusal.
    MakePair(0, 1);
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    boy->Pair(false, false);
    EXPECT_EQ(boy->myState.roleInPair, Role::Alone);
}

TEST_F(PairingTest, NoPairingDuringASwitchOrACutscene) {
    MakePair(0, 2.4f);
    CharacterControler::switchInPogress(true);
    boy->Pair(true, true);
    EXPECT_FALSE(CharacterControler::gettingIntoPair);
    // Cleared again before the second half, so that the cutscene alone has to stop the pairing
    // there.
    CharacterControler::switchInPogress(false);
    boy->inCutscene = true;
    boy->Pair(true, true);
    EXPECT_FALSE(CharacterControler::gettingIntoPair);
    EXPECT_EQ(boy->myState.roleInPair, Role::Alone);
}

}  // namespace
}  // namespace tavlin::test
