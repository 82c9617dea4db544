// Hiding places: who may get in, the pair at a place for one, the look offset, the fade, the
// hidden state's record and a restore that lost its place, and a guard who neither sees nor hears
// the children hidden right in front of him.
#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/character_controler.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/hiding_place.h"
#include "game/save/string_touple.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

class HidingTest : public PairTest {
protected:
    HidingPlace* Place(bool forTwo, const char* tag = "HidingPlace") {
        engine::GameObject* o = engine::GameObject::Create("Barrel");
        o->SetTag(tag);
        auto* place = o->AddComponent<HidingPlace>();
        place->canAccomodateTwo = forTwo;
        // Both children are marked as near the place whatever their position, so a test need not
        // walk them there.
        for (CharacterControler* c : {boy, girl}) {
            c->myState.isNearHidingPlace = true;
            c->nearbyObjects.currentHidingPlace = place;
        }
        return place;
    }
    static std::string StateOf(const CharacterControler* c) { return StateClassOf(c->currentState().get()); }

    // A guard at x looking right, whose sight and hearing reach both children; its first run
    // comes with the next frame.
    static EnemySenses* Watcher(float x) {
        engine::GameObject* go = engine::GameObject::Create("Guard");
        // Kept inactive while it is put together, so the senses have their ranges and the
        // controller is attached before anything runs.
        go->SetActive(false);
        go->SetLayer(kLayer);
        go->SetTag("Enemy");
        go->transform()->SetPosition({x, -0.4f, 0});
        go->AddComponent<CharacterMotor>();
        auto* senses = go->AddComponent<EnemySenses>();
        senses->seeingRange = {0, -1, 10, 3};
        senses->hearingRange = {-5, -1, 10, 3};
        go->AddComponent<EnemyController>();
        go->SetActive(true);
        return senses;
    }
};

TEST_F(HidingTest, TheFadeMovesLinearlyAndEndsOnItsTarget) {
    struct Case { float elapsed, time, from, to, expected; };
    for (const Case& c : std::vector<Case>{{0, 0.25f, 1, 0, 1}, {0.125f, 0.25f, 1, 0, 0.5f}, {0.25f, 0.25f, 0, 1, 1},
                                           {0.05f, 0.1f, 0, 1, 0.5f}, {0.3f, 0, 1, 0, 0}}) {
        // The alpha is from + (to - from) * elapsed / time: 0.125 s of 0.25 s from 1 to 0 gives
        // 0.5. The last row has a time of 0 and must return the target instead of dividing by it.
        EXPECT_FLOAT_EQ(HidingFadeAlpha(c.elapsed, c.time, c.from, c.to), c.expected);
    }
    MakePair(0, 5);
    engine::Skeleton* skeleton = boy->skeletonRenderer->skeleton();
    ASSERT_NE(skeleton, nullptr);
    skeleton->a = 1;
    boy->StartRoutine(State_PlaceEnter::Fade(0, boy->skeletonRenderer, 0.25f, 1, 0, {}));
    // The skeleton only takes values strictly between 0 and 1 until the fade ends.
    for (int i = 0; i < 5; ++i) {
        // At 0.1 s a step the 0.25 s fade fits well inside five steps. The loop stops at exactly
        // 0, and earlier values must lie strictly in between.
        Step(1, 0.1f);
        if (skeleton->a == 0) break;
        EXPECT_GT(skeleton->a, 0);
        EXPECT_LT(skeleton->a, 1);
    }
    EXPECT_EQ(skeleton->a, 0);
}

TEST_F(HidingTest, TheLookOffsetNeverReachesTheLimit) {
    struct Case { float x, stick, expected; };
    for (const Case& c : std::vector<Case>{{0, 1, 1}, {7, 1, 7}, {7.5f, 1, 7.5f}, {6.9f, 1, 7.9f}, {-7.5f, -1, -7.5f},
                                           {0, 0.1f, 0}, {0, -0.5f, -0.5f}, {0, 0.2f, 0.2f}}) {
        // With 0.1 s and speed 10 a full stick moves by 1. From 6.9 that gives 7.9 and is taken;
        // from 7 it would give 8, the limit, so the offset stays at 7. A step too far is dropped,
        // not clamped: 7.5 stays 7.5. A stick of 0.1 is ignored while 0.2 counts.
        EXPECT_FLOAT_EQ(State_PlaceHide::LookStep(c.x, c.stick, 0.1f, 10, 8, 8), c.expected) << c.x << " " << c.stick;
    }
}

TEST_F(HidingTest, AtAPlaceForOneTheLeaderHidesAloneAndStepsOutFree) {
    MakePair(0, 2);
    boy->Pair(false, false);
    Step(30, 0.05f);  // past the pairing's own wait
    // Without a pair formed first, the later check that the girl is alone would prove nothing.
    ASSERT_EQ(boy->myState.roleInPair, CharacterState::Role::Lead);
    HidingPlace* place = Place(false, "HidingPlaceForOne");
    boy->stateMachine->SwitchState(std::make_shared<State_PlaceEnter>(place, true, nullptr));
    // The step-in clip plays to its end (the test place has no door).
    Step(30, 0.05f);
    EXPECT_EQ(StateOf(boy), "State_PlaceHide");
    EXPECT_NE(StateOf(girl), "State_Pair_Hidden");
    EXPECT_EQ(girl->myState.roleInPair, CharacterState::Role::Alone) << "the pair is dissolved";
    EXPECT_FALSE(girl->myState.isHiding);
    EXPECT_TRUE(boy->myState.isHiding);

    // Stepping out goes through State_PlaceEnter as well, so that name alone does not tell the
    // direction; the free move and the cleared flag afterwards do.
    Press({.specialActionDown = true, .actionButtonDown = true});
    EXPECT_EQ(StateOf(boy), "State_PlaceEnter");
    Step(30, 0.05f);
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_FALSE(boy->myState.isHiding);
}

TEST_F(HidingTest, TheRecordAndARestoreThatLostItsPlace) {
    MakePair(0, 5);
    HidingPlace* place = Place(false);
    // Built directly and never entered: the record is made from the place and parent it was given.
    State_PlaceHide hidden(place, nullptr);
    // Without ids in the reference table both are empty touples.
    std::string empty = R"({"lastParentId":{"t1":"Z","t2":"Z"},"hidingPlaceId":{"t1":"Z","t2":"Z"}})";
    // Swaps each of the four Z marks for the empty guid. The search starts over from the front
    // every time, so the replacement must not contain a Z itself or the loop would not end.
    for (size_t at; (at = empty.find('Z')) != std::string::npos;) empty.replace(at, 1, kEmptyGuid);
    EXPECT_EQ(hidden.ProcessSave(), empty);

    auto back = std::make_shared<State_PlaceHide>();
    // Ids that resolve to nothing leave the place null; the restore itself does not fail, and the
    // state deals with the loss once it is entered.
    back->RestoreFromSave(R"({"lastParentId":{"t1":"","t2":""},"hidingPlaceId":{"t1":"gone","t2":"gone-c"}})");
    EXPECT_EQ(back->hidingPlace.get(), nullptr);
    engine::LogCapture log;
    boy->stateMachine->ForceState(back);
    Step(2);
    EXPECT_EQ(StateOf(boy), "State_FreeMove") << "the controlled child comes out and moves on";
    EXPECT_FALSE(boy->myState.isHiding);
    bool told = false;
    for (const auto& e : log.entries()) told |= e.text.find("has no hiding place") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(HidingTest, ACaughtHiddenChildFadesInOverThePlacesFadeTime) {
    MakePair(0, 5);
    HidingPlace* place = Place(false);
    // The timing separates two fades: three steps of 0.05 s make 0.15 s, past this 0.1 s but short
    // of the hidden state's own 0.2 s. Full alpha by then can only come from the place's fade.
    place->playerFadeTime = 0.1f;
    boy->stateMachine->SwitchState(std::make_shared<State_PlaceHide>(place, nullptr));
    Step();
    engine::Skeleton* skeleton = boy->skeletonRenderer->skeleton();
    ASSERT_NE(skeleton, nullptr);
    // Set by hand so that the fade starts from a fully hidden child.
    skeleton->a = 0;
    boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(GameOverParameters{}));
    // Seen before the hidden state's own late fade-in (0.2 s) would start.
    Step(3, 0.05f);
    EXPECT_EQ(skeleton->a, 1);
    EXPECT_FALSE(boy->myState.isHiding);
}

TEST_F(HidingTest, TheGirlJoiningTheHiddenBoyHandsHimControl) {
    MakePair(0, 1, false);
    HidingPlace* place = Place(true);
    boy->stateMachine->SwitchState(std::make_shared<State_PlaceHide>(place, nullptr));
    girl->stateMachine->SwitchState(std::make_shared<State_Pair_Hidden>(true));
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl) << "she joins once her step-in clip has played";
    // One second covers the step-in clip. Control must not move before it ends, which the check
    // just above makes sure of.
    Step(20, 0.05f);
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_FALSE(girl->myState.isControlled);
    EXPECT_EQ(boy->myState.roleInPair, CharacterState::Role::Lead);
    EXPECT_EQ(girl->myState.roleInPair, CharacterState::Role::Follow);
    EXPECT_TRUE(girl->myState.isHiding);
    // Two more frames show that the handover is stable and throws neither child out of hiding.
    Step(2);
    EXPECT_EQ(StateOf(girl), "State_Pair_Hidden");
    EXPECT_EQ(StateOf(boy), "State_PlaceHide");
}

TEST_F(HidingTest, AGuardNeitherSeesNorHearsTheHiddenPairInFrontOfHim) {
    MakePair(2, 3);
    HidingPlace* place = Place(true);
    EnemySenses* senses = Watcher(0);
    // Lets the guard have his first run before the children hide.
    Step(2);
    boy->stateMachine->SwitchState(std::make_shared<State_PlaceHide>(place, nullptr));
    girl->stateMachine->SwitchState(std::make_shared<State_Pair_Hidden>(true));
    Step();
    // Walking, each would be heard as well as seen.
    for (int i = 0; i < 2; ++i) {
        // The speed is set anew on each pass, so both rounds of checks meet children that count as
        // moving.
        for (CharacterControler* c : {boy, girl}) c->movement->SetCurrentSpeed(1);
        senses->HearingCheck();
        senses->SightCheck();
    }
    EXPECT_TRUE(senses->seenObjects.empty());
    EXPECT_TRUE(senses->heardsObjects.empty());

    Press({.specialActionDown = true, .actionButtonDown = true});
    Step(30, 0.05f);
    ASSERT_EQ(StateOf(boy), "State_FreeMove");
    // The counterpart to the empty lists: the same guard with the same range now finds the boy, so
    // it was the hiding that kept him unseen.
    senses->SightCheck();
    bool boySeen = false;
    for (const auto& seen : senses->seenObjects) boySeen |= seen.get() == boy;
    EXPECT_TRUE(boySeen) << "out of hiding he is seen at once";
}

}  // namespace
}  // namespace tavlin::test
