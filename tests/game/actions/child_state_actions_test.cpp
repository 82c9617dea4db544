// Switching a child by its scripting number, pairing by arrangement, keys pressed for a child,
// the walk to a point, the flag actions and the scene format of the family.
#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "game/actions/child_state_actions.h"
#include "game/actions/input_control_actions.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_light_girl.h"
#include "game/characters/arm_follower.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/enemies/hiding_place.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;

// Runs the child-state actions against a boy and girl made by MakePair and checks the states,
// flags and references they leave behind. Most tests create an action through Make, set its public
// fields and call Action directly, passing the triggering object or null. Effects that need time,
// such as pairing and walking, are read after Step; the others are read straight after the call.
// The closing tests cover the same family as data: fields read from scene text, and a use count
// carried over by a save record.
class ChildStateActionsTest : public PairTest {
protected:
    // Each call creates a new object, so actions made in one test sit on separate objects. The
    // tests hold the returned pointer without deleting it.
    template <class A> static A* Make(const char* name = "Action") { return GameObject::Create(name)->AddComponent<A>(); }
};

TEST_F(ChildStateActionsTest, SetStateInstallsTheKnownNumbersAndLogsTheOthers) {
    struct Case {
        EnumState value;
        const char* after;
        bool girlControlled;
    };
    // State_Ladder is the row with a number the action does not handle. It expects State_Wait
    // because that is the state the girl is already in, which makes its label equal to that of the
    // State_Wait row.
    for (Case c : {Case{EnumState::State_Dance, "State_Dance", false}, Case{EnumState::State_FreeMove, "State_FreeMove", true},
                   Case{EnumState::State_LightGirl, "State_LightGirl", false},
                   Case{EnumState::State_MoveAfter, "State_MoveAfter", false}, Case{EnumState::State_Wait, "State_Wait", false},
                   Case{EnumState::State_Ladder, "State_Wait", false}}) {
        SCOPED_TRACE(EnumStateName(c.value));
        // Called by hand on top of the framework's own call, so that each row gets a newly made
        // pair instead of the state left by the row before.
        SetUp();
        MakePair(0, -3);
        auto* a = Make<GA_Player_Set_State>();
        // The target field is left unset: with this flag the action takes the child from the
        // object passed to Action and keeps it in target.
        a->usePlayerThatTriggered = true;
        a->stateToSet = c.value;
        // Has to be read before the action runs, because both the refused switch and the light
        // state are compared with the state that was replaced.
        ChildStatePtr before = girl->currentState();
        LogCapture log;
        a->Action(girl->gameObject());
        EXPECT_EQ(a->target.get(), girl);
        EXPECT_EQ(girl->StateLabel(), c.after);
        EXPECT_EQ(girl->myState.isControlled, c.girlControlled);
        if (c.value == EnumState::State_Ladder) {
            // The label alone could not tell a kept wait state from a newly installed one, so the
            // pointers are compared.
            EXPECT_EQ(girl->currentState(), before);
            EXPECT_TRUE(log.Contains(LogType::Log, "NIE MA UWZGLEDNIONEGO TEGO STATE-A DOPISAC:State_Ladder"));
        }
        if (c.value == EnumState::State_LightGirl) {
            // The light state remembers the very state object it replaced, not just its kind. The
            // cast relies on the label check above having passed.
            EXPECT_EQ(std::static_pointer_cast<State_LightGirl>(girl->currentState())->lastState, before);
        }
    }
}

TEST_F(ChildStateActionsTest, HidingNeedsAHidingPlace) {
    MakePair(0, -3);
    {
        LogCapture log;
        // A null place must be refused before anything changes. The checks below look for a
        // half-applied hide: the state, the hiding flag and the skeleton all have to be as they
        // were.
        GA_Player_Set_State::SetStateToControler(girl, EnumState::State_PlaceHide, nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "no hiding place given"));
        EXPECT_EQ(girl->StateLabel(), "State_Wait");
        EXPECT_FALSE(girl->myState.isHiding);
        EXPECT_EQ(girl->skeletonRenderer->skeleton()->a, 1);
    }
    auto* place = Make<HidingPlace>("Place");
    // The same girl is used again, so this also shows that the refused attempt does not block a
    // later valid one.
    GA_Player_Set_State::SetStateToControler(girl, EnumState::State_PlaceHide, place);
    EXPECT_EQ(girl->StateLabel(), "State_PlaceHide");
    EXPECT_TRUE(girl->myState.isHiding);
    EXPECT_EQ(girl->skeletonRenderer->skeleton()->a, 0);
}

TEST_F(ChildStateActionsTest, PairSetArrangesThePairSeenFromTheBoy) {
    MakePair(0, -1.5f);
    auto* a = Make<GA_Player_Pair_Set>();
    // The requested role equals the one the boy has, so the call must leave him in State_FreeMove.
    a->boyRole = CharacterState::Role::Alone;
    a->Action(nullptr);  // already alone: nothing
    EXPECT_EQ(boy->StateLabel(), "State_FreeMove");

    a->boyRole = CharacterState::Role::Follow;
    a->Action(nullptr);
    // Control moves inside the Action call, before any step has run. The roles and the boy's
    // follow state are read after 60 steps, once the pairing has had time to settle.
    EXPECT_TRUE(girl->myState.isControlled);
    EXPECT_FALSE(boy->myState.isControlled);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    Step(60);
    EXPECT_EQ(girl->myState.roleInPair, CharacterState::Role::Lead);
    EXPECT_EQ(boy->myState.roleInPair, CharacterState::Role::Follow);
    EXPECT_EQ(boy->StateLabel(), "State_MoveAfter");

    a->Action(nullptr);  // the boy already follows
    EXPECT_EQ(boy->StateLabel(), "State_MoveAfter");
    // The same value did nothing at the start of the test; now the boy is following, so it differs
    // from his role and breaks the pair up for both children.
    a->boyRole = CharacterState::Role::Alone;
    a->Action(nullptr);
    Step(60);
    EXPECT_EQ(boy->myState.roleInPair, CharacterState::Role::Alone);
    EXPECT_EQ(girl->myState.roleInPair, CharacterState::Role::Alone);
}

TEST_F(ChildStateActionsTest, AManualSwitchKeyPressWorksEvenOnLockedChildren) {
    MakePair(0, -3);
    // Both children are locked, so neither the one losing control nor the one gaining it would
    // allow an ordinary change.
    boy->canChangeTo = girl->canChangeTo = false;
    auto* a = Make<GA_Player_Do_Action>();
    a->button = Buttons::SwitchManual;
    a->target = boy;
    a->Action(nullptr);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    EXPECT_TRUE(girl->myState.isControlled);
    // The locks must still be on afterwards. A lock lifted to let the press through and not put
    // back would show up here.
    EXPECT_FALSE(boy->canChangeTo);
    EXPECT_FALSE(girl->canChangeTo);
}

TEST_F(ChildStateActionsTest, GoToWalksTheControlledChildToTheGoal) {
    MakePair(0, -3);
    auto* goal = GameObject::Create("Goal");
    goal->transform()->SetPosition({4, 0, 0});
    auto* a = Make<GA_Player_GoTo>();
    a->toFollow = goal->transform();
    a->movingSpeed = 4;
    // No target is given, and the walk lands on the boy, who is the controlled child.
    a->Action(nullptr);
    // A fatal check, because the static cast on the next line is valid only if the state really is
    // State_GoToPoint.
    ASSERT_EQ(boy->StateLabel(), "State_GoToPoint");
    auto walk = std::static_pointer_cast<State_GoToPoint>(boy->currentState());
    EXPECT_EQ(walk->position.x, 4);
    EXPECT_EQ(walk->movingSpeed, 4);
    EXPECT_TRUE(walk->auto_);
    // The test sets no walk tags, so this list comes from the action itself.
    EXPECT_EQ(walk->tagsWalk, (std::vector<std::string>{"Walk", "Alone", "Fast"}));
    Step(200);
    // Arrival is approximate: the child may stop up to 0.4 short of or past the goal at x 4. Once
    // there he drops into State_Wait without another action.
    EXPECT_NEAR(X(boy), 4, 0.4);
    EXPECT_EQ(boy->StateLabel(), "State_Wait");
}

TEST_F(ChildStateActionsTest, FlagActionsSetOrToggleWhatTheStatesRead) {
    MakePair(0, -3);
    auto* cantPair = Make<GA_Player_CantPair>();
    // With this flag the action inverts the current value instead of writing a fixed one, so two
    // identical calls give true and then false.
    cantPair->switchToOtherState = true;
    cantPair->Action(nullptr);
    EXPECT_EQ(cantPair->target.get(), boy);  // the controlled child, kept
    EXPECT_TRUE(boy->myState.cantPair);
    cantPair->Action(nullptr);
    EXPECT_FALSE(boy->myState.cantPair);

    auto* unpair = Make<GA_Player_CantUnpair>();
    unpair->target = girl;
    // The other mode: no switch flag is set, and the value given here is written to the girl as it
    // stands.
    unpair->setCantUnPair = true;
    unpair->Action(nullptr);
    EXPECT_TRUE(girl->myState.cantUnpair);

    auto* red = Make<GA_Player_Change_Red>();
    red->target = girl;
    // Two calls with unchanged fields flip the value and flip it back, so this action toggles
    // without being told to.
    red->Action(nullptr);
    EXPECT_TRUE(girl->myState.isRed);
    red->Action(nullptr);
    EXPECT_FALSE(girl->myState.isRed);

    auto* walking = Make<GA_Player_Set_Movement_Type>();
    walking->target = boy;
    walking->isWalking = true;
    walking->Action(nullptr);
    EXPECT_TRUE(boy->myState.isWalking);
    // The walking flag has an effect beyond itself: the movement's speed multiplier reads 0.5
    // while it is on.
    EXPECT_EQ(boy->movement->SpeedMultiplier(), 0.5f);

    auto* idles = Make<GA_StopChildrenIdleAnims>();
    // No child is named, and both get the flag, unlike the actions above that change one child.
    idles->Action(nullptr);
    EXPECT_TRUE(boy->myState.dontDoIdleAnims);
    EXPECT_TRUE(girl->myState.dontDoIdleAnims);

    auto* facing = Make<GA_SetCharacterFacing>();
    facing->controler = girl;
    facing->neverFaceOtherCharacter = true;
    facing->Action(nullptr);
    EXPECT_TRUE(girl->myState.neverFaceOtherCharacter);

    auto* mirror = Make<GA_LockUnlockMirrorAim>();
    // With no field set, the lock is switched on and goes to the boy, the child under control.
    mirror->Action(nullptr);
    EXPECT_TRUE(boy->myState.cantExitMirror);

    auto* into = Make<GA_Player_Can_Change_Into>();
    into->target = girl;
    into->enable = false;
    into->Action(nullptr);
    EXPECT_FALSE(girl->canChangeTo);

    auto* body = Make<GA_Player_Set_Body_Type>();
    body->target = girl;
    body->type = engine::RigidbodyType2D::Kinematic;
    body->Action(nullptr);
    EXPECT_EQ(girl->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);

    auto* swipe = Make<GA_Resize_RectSwipe>();
    // The caller is the girl's object, but the target that gets stored is her movement component,
    // since that is where the swipe rectangles live.
    swipe->useObjectThatTriggered = true;
    swipe->rectSwipeLeft = {-1, 0, 0.5f, 2};
    swipe->Action(girl->gameObject());
    EXPECT_EQ(swipe->target.get(), girl->movement.get());
    EXPECT_EQ(girl->movement->rectSwipeLeft.width, 0.5f);
}

TEST_F(ChildStateActionsTest, ACustomHandHoldIsSetAndGivenBackToTheSharedPointer) {
    auto* shared = Make<HoldHandsPointer>("Shared");
    // The shared pointer is a static that the stop action falls back on, so it must be set before
    // that action runs.
    HoldHandsPointer::instance = shared;
    auto* custom = Make<CustomHoldHandsPointer>("Custom");
    auto* arm = Make<ArmFollower>("Arm");
    auto* set = Make<GA_SetCustomHoldHandsPointer>();
    set->custom = custom;
    set->armFollower = arm;
    set->Action(nullptr);
    EXPECT_EQ(arm->holdHandsPointer.get(), custom);
    auto* stop = Make<GA_StopHoldingHands>();
    stop->armFollower1 = arm;
    // Stopping does two things to the arm: it swaps the custom pointer for the shared one and
    // turns following off.
    stop->Action(nullptr);
    EXPECT_EQ(arm->holdHandsPointer.get(), shared);
    EXPECT_FALSE(arm->follow());
}

TEST_F(ChildStateActionsTest, TheSceneFormatReachesTheAuthoredFields) {
    MakePair(0, -3);
    // Enum fields are stored as plain numbers: 21 is State_MoveAfter, 25 is State_PlaceHide,
    // boyRole 2 is Follow and button 6 is SwitchManual. Renumbering an enum would silently change
    // what such scenes mean. The keys must match letter for letter, including spellings such as
    // keeepExistingAnimation and canChagngeToGirlReturn.
    auto roots = LoadSceneText(R"({"name": "a", "objects": [{"id": "acts", "name": "Acts", "components": [
        {"type": "GA_Player_Remove_Input", "id": "rm", "fields": {"useDecelleration": true, "useWithBoy": false,
          "useWithTarget": true, "keeepExistingAnimation": true, "timeUntilNextAction": 1.5}},
        {"type": "GA_Player_Regain_Input", "fields": {"remover": {"$ref": "rm"}, "overrideGirlState": true,
          "girlState": 21, "canChagngeToGirlReturn": true, "returnOldFreeMove": true}},
        {"type": "GA_Player_Set_State", "fields": {"usePlayerThatTriggered": true, "stateToSet": 25}},
        {"type": "GA_Player_GoTo", "fields": {"movingSpeed": 6, "walkTags": ["Walk", "Slow"], "autoSetWaitAfterEnd": false}},
        {"type": "GA_Player_Pair_Set", "fields": {"boyRole": 2}},
        {"type": "GA_Player_Do_Action", "fields": {"button": 6}}]}]})");
    // Fatal, because the lines below index the first root.
    ASSERT_EQ(roots.size(), 1u);
    auto* rm = roots[0]->GetComponent<GA_Player_Remove_Input>();
    ASSERT_NE(rm, nullptr);
    EXPECT_TRUE(rm->useDecelleration);
    EXPECT_FALSE(rm->useWithBoy);
    // This key is missing from the text, so the value checked is the default.
    EXPECT_TRUE(rm->useWithGirl);
    EXPECT_TRUE(rm->useWithTarget);
    EXPECT_TRUE(rm->keeepExistingAnimation);
    EXPECT_EQ(rm->timeUntilNextAction, 1.5f);
    auto* back = roots[0]->GetComponent<GA_Player_Regain_Input>();
    // The reference by id must resolve to the component itself, here a sibling on the same object.
    EXPECT_EQ(back->remover.get(), rm);
    EXPECT_EQ(back->girlState, EnumState::State_MoveAfter);
    EXPECT_TRUE(back->canChagngeToGirlReturn && back->returnOldFreeMove && back->overrideGirlState);
    EXPECT_EQ(roots[0]->GetComponent<GA_Player_Set_State>()->stateToSet, EnumState::State_PlaceHide);
    auto* go = roots[0]->GetComponent<GA_Player_GoTo>();
    EXPECT_EQ(go->movingSpeed, 6);
    EXPECT_EQ(go->walkTags, (std::vector<std::string>{"Walk", "Slow"}));
    // A list missing from the text keeps its default, while walkTags above is replaced as a whole
    // and not appended to.
    EXPECT_EQ(go->idleTags, (std::vector<std::string>{"Idle", "Main", "Alone"}));
    EXPECT_FALSE(go->autoSetWaitAfterEnd);
    EXPECT_EQ(roots[0]->GetComponent<GA_Player_Pair_Set>()->boyRole, CharacterState::Role::Follow);
    EXPECT_EQ(roots[0]->GetComponent<GA_Player_Do_Action>()->button, Buttons::SwitchManual);
}

TEST_F(ChildStateActionsTest, TheBaseRecordComesBackAfterARestore) {
    MakePair(0, -3);
    auto* a = Make<GA_Player_Set_State>();
    a->stateToSet = EnumState::State_Wait;
    a->target = girl;
    a->Action(girl->gameObject());
    // The second call asks for a state the girl is already in, and it still counts as a use.
    a->Action(girl->gameObject());
    auto* copy = Make<GA_Player_Set_State>();
    // The copy has never run, so its count of 2 can come from the record alone. Saving it again
    // and comparing the two records shows that nothing was lost on the way.
    copy->RestoreFromSave(a->ProcessSave());
    EXPECT_EQ(copy->timesUsed, 2);
    EXPECT_TRUE(copy->usedAtleastOnce);
    EXPECT_EQ(copy->ProcessSave(), a->ProcessSave());
}

}  // namespace
}  // namespace tavlin::test
