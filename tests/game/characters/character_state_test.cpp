// The flag record's save text and the exact-class tables of state classes.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_state.h"

namespace tavlin {
namespace {

// Pins down how a character's flag record is saved and read, and which state classes the
// controller's lock and persistence tables hold. The first two tests run ToJson and ReadJson
// against exact text, then flag by flag and with damaged input. The last one fills the state
// registry first, then asks the tables about live state objects and about bare class names. That
// order matters, because the registry must know the classes before it can find or create them.
TEST(CharacterStateTest, SaveTextHasThe34KeysInOrderWithEnumsAsIntegers) {
    CharacterState s;
    s.cantPair = true;
    s.currentRow = RowType::Stealth;
    s.isControlled = true;
    s.roleInPair = CharacterState::Role::Follow;
    s.cantExitMirror = true;
    // The compare is on the dumped string, so key order and spacing count as well as values.
    // RowType::Stealth and Role::Follow both come out as 2, and flags left alone are written as
    // false rather than dropped.
    EXPECT_EQ(engine::DumpJson(s.ToJson()),
              R"({"canDo2PushPull":false,"cantPair":true,"cantUnpair":false,"neverFaceOtherCharacter":false,)"
              R"("canDoPushPullLadder":false,"currentRow":2,"isControlled":true,"isWalking":false,)"
              R"("isWieldingFishingRod":false,"isNearButton":false,"isNearJumpLedge":false,"isNearColumn":false,)"
              R"("isHitByKillObject":false,"isNearColumnMini":false,"isNearGate":false,"isNearHidingPlace":false,)"
              R"("isNearItem":false,"isNearLadderJump":false,"isNearLight":false,"isNearNarrowSpace":false,)"
              R"("isNearStealthPlace":false,"isNearTeleporterPlace":false,"isNearUpLedge":false,)"
              R"("isNearPlatform":false,"isRed":false,"isInLight":false,"insideLightLevel":false,)"
              R"("dontDoIdleAnims":false,"roleInPair":2,"isNearEntryPoint":false,"isNearItemZone":false,)"
              R"("justToppeled":false,"isHiding":false,"cantExitMirror":true})");
    EXPECT_EQ(s.ToJson().size(), 34u);
    // Being in a pair has no key of its own in the text. Here it holds with the role at Follow,
    // even though cantPair is set too.
    EXPECT_TRUE(s.inPair());
}

TEST(CharacterStateTest, EveryFieldComesBackAndAbsentOrBadKeysKeepTheirValue) {
    // Each of the 34 flags set in turn survives the round trip alone.
    engine::ordered_json keys = CharacterState().ToJson();
    // The base is a default record, and each pass changes a single key. A value read into the
    // wrong member therefore fails under the name of the key that caused it.
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        SCOPED_TRACE(it.key());
        engine::ordered_json j = keys;
        // The row and role keys hold integers, so they get 1 where the flags get true; a boolean
        // there would be the wrong type for the key.
        j[it.key()] = it.value().is_boolean() ? engine::ordered_json(true) : engine::ordered_json(1);
        CharacterState back;
        ASSERT_TRUE(back.ReadJson(j, "test"));
        // Comparing whole records proves both that the changed key came back and that none of the
        // other 33 moved with it.
        EXPECT_EQ(back.ToJson(), j);
        // The copy constructor has to carry every field too, so a field left out of it fails here.
        CharacterState copy(back);
        EXPECT_EQ(copy.ToJson(), j);
    }

    CharacterState kept;
    // The two flags start as true because false is the default: a reader that reset them would
    // otherwise look the same as one that kept them.
    kept.isRed = true;
    kept.isHiding = true;
    engine::LogCapture log;
    // The bad key is logged and skipped, the good one beside it is still applied, and the read as
    // a whole succeeds.
    ASSERT_TRUE(kept.ReadJson(engine::ordered_json::parse(R"({"isRed": "yes", "isWalking": true})"), "Girl"));
    EXPECT_TRUE(kept.isRed);
    EXPECT_TRUE(kept.isHiding);
    EXPECT_TRUE(kept.isWalking);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "isRed"));
    // Only a value of the wrong shape as a whole, here an array where an object is needed, makes
    // the read report failure.
    EXPECT_FALSE(kept.ReadJson(engine::ordered_json::array(), "Girl"));
}

// Derived from a listed class, registered under its own name, and one never registered.
class State_ToppleVariant : public State_Topple {};
class State_Unregistered : public State_Topple {};

TEST(CharacterStateTablesTest, MembershipIsByExactClass) {
    RegisterCharacterStates();
    ChildStateRegistry::Register<State_ToppleVariant>("State_ToppleVariant");

    // The cases below sample just six names, so the sizes are what catches a class added to or
    // dropped from the rest of a table.
    EXPECT_EQ(CharacterControler::lockStates().size(), 28u);
    EXPECT_EQ(CharacterControler::lockOtherStates().size(), 4u);
    EXPECT_EQ(CharacterControler::persistentStates().size(), 13u);

    State_Topple topple;
    State_ToppleVariant variant;
    State_Unregistered unregistered;
    EXPECT_TRUE(CharacterControler::IsLockState(StateClassOf(&topple)));
    EXPECT_FALSE(CharacterControler::IsLockState(StateClassOf(&variant)));
    EXPECT_FALSE(CharacterControler::IsLockState(StateClassOf(&unregistered)));
    // A null state maps to a class that the lock table does not hold, so the answer is false.
    EXPECT_FALSE(CharacterControler::IsLockState(StateClassOf(nullptr)));

    struct Case {
        StateClass t;
        bool lock, lockOther, persistent;
    };
    // The tables are independent and may overlap: State_LadderJumping is in both lock tables,
    // State_PlaceEnter is locked and persistent, and the last two names are in none.
    for (const Case& c : {Case{"State_PlaceEnter", true, false, true}, Case{"State_LightGirl", false, true, false},
                          Case{"State_LadderJumping", true, true, false}, Case{"State_Ladder", false, false, true},
                          Case{"State_FreeMove", false, false, false}, Case{"State_Wait", false, false, false}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(ChildStateRegistry::Contains(c.t));
        EXPECT_EQ(CharacterControler::IsLockState(c.t), c.lock);
        EXPECT_EQ(CharacterControler::IsLockOtherState(c.t), c.lockOther);
        EXPECT_EQ(CharacterControler::IsPersistentState(c.t), c.persistent);
    }
    // Every class the tables name is a registered state that the registry can make.
    for (const auto* table : {&CharacterControler::lockStates(), &CharacterControler::lockOtherStates(),
                              &CharacterControler::persistentStates()})
        for (const StateClass& t : *table) {
            // Making the state and asking for its class again catches a misspelled table entry,
            // which would otherwise just never match.
            auto made = ChildStateRegistry::Create(t);
            ASSERT_TRUE(made) << t;
            EXPECT_EQ(StateClassOf(made.get()), t);
        }
}

}  // namespace
}  // namespace tavlin
