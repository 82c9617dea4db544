// Passages: who may pass, the plain and the camera timings, the one-time actions of each end,
// a follower passing alone, and the passage record.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/teleporter.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

// Overrides PerformedAction with nothing but a counter, so a test can read how often a passage ran
// the action hung on it.
class PassageCountingAction : public GameplayAction {
public:
    int performed = 0;
    void PerformedAction() override { ++performed; }
};

// Link builds two ends of one kind and Enter puts a child into the passage state that fits that
// kind. Both ends are held as the plain type, so one test body can drive plain and camera passages
// alike; tests that need camera fields cast back after Link<Teleporter>. Steps of 0.125 s then
// carry the passage on, and counters, positions and state names show what it did.
class PassagesTest : public PairTest {
protected:
    // Two linked ends on the ground, the entry at x 10 and the exit at x 25.
    template <class T>
    void Link() {
        // T must derive from Teleporter_Simplified for this to compile. A second Link in the same
        // test creates new objects and leaves the pointers on the newest pair.
        entry = engine::GameObject::Create("Entry")->AddComponent<T>();
        exit = engine::GameObject::Create("Exit")->AddComponent<T>();
        entry->transform()->SetPosition({10, 0, 0});
        exit->transform()->SetPosition({25, -0.5f, 0});  // on the ground's top
        entry->other = exit;
        exit->other = entry;
        // Three different offsets make the landing place tell how a child was treated: alone 25 +
        // 1 = 26, as leader 25 + 2 = 27, as follower 25 - 2 = 23. The entry gets none, so a
        // passage back comes out at the entry itself.
        exit->exit_offset = {1, 0, 0};
        exit->exit_lead_offset = {2, 0, 0};
        exit->exit_follow_offset = {-2, 0, 0};
    }
    static PassageCountingAction* Counter(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<PassageCountingAction>();
    }
    // Goes straight to the state machine, so no prompt or key press is involved. Whatever the new
    // state decides on entry has already happened when this returns.
    static void Enter(CharacterControler* c, Teleporter_Simplified* t) {
        // The object's real type picks the state, not the pointer's: a Teleporter is also a
        // Teleporter_Simplified, so the camera kind has to be tried first.
        if (auto* full = dynamic_cast<Teleporter*>(t)) c->stateMachine->SwitchState(std::make_shared<State_Teleport>(full));
        else c->stateMachine->SwitchState(std::make_shared<State_Teleport_Simplified>(t));
    }
    static std::string StateOf(const CharacterControler* c) { return StateClassOf(c->currentState().get()); }
    // Where a placed child's position lies: the point raised by the fixture's ground probe (y -0.1).
    static engine::Vector3 Feet(engine::Vector3 p) { return {p.x, p.y + 0.1f, p.z}; }
    // Compares axis by axis with a tolerance of 0.0001, since positions pass through float sums
    // and rarely match exactly.
    static bool Near(engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
    }
    // Sets just the two roles; the children stay where MakePair put them. The tests use this to
    // tell a pair's passage from a lone one.
    void PairUp() {
        boy->myState.roleInPair = Role::Lead;
        girl->myState.roleInPair = Role::Follow;
    }
    // A follow camera of its own, far from the stage.
    static Pelvorn* Camera(const std::string& name) {
        // The name is pasted into the JSON as it is, so it must hold no quotes or backslashes. The
        // Pelvorn shares its object with an orthographic Camera component.
        auto roots = LoadSceneText(R"({"name": "c", "objects": [{"name": ")" + name + R"(", "transform": {"position": [0, 0, -10]},
          "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 4}}, {"type": "Pelvorn"}]}]})");
        return roots.empty() ? nullptr : roots[0]->GetComponent<Pelvorn>();
    }

    // Null until Link has run; a test must call it before touching either end.
    Teleporter_Simplified* entry = nullptr;
    Teleporter_Simplified* exit = nullptr;
};

TEST_F(PassagesTest, AdmissionByKindPairAndActions) {
    // The state alone does not show admission: a plain passage that refuses with an action stays
    // in State_Teleport_Simplified just like one that admits. That is why the admitted column is
    // checked separately, through the entry's own action.
    struct Case {
        const char* what;
        bool camera, canEnterAlone, pair;
        int forbidden;  // 0 none, 1 the boy's kind, 2 the girl's kind
        bool refusalAction;
        const char* state;  // the boy's state at once
        bool admitted, refusalFired;
    };
    // The first four rows vary the lone child, the fifth shows that a pair overrides
    // canEnterAlone, and the last four set a forbidden character. For a lone boy the girl being
    // forbidden changes nothing; for a pair it refuses both.
    const std::vector<Case> cases = {
        {"alone where allowed", false, true, false, 0, false, "State_Teleport_Simplified", true, false},
        {"alone where not, no action", false, false, false, 0, false, "State_FreeMove", false, false},
        {"alone where not, plain, action: stays", false, false, false, 0, true, "State_Teleport_Simplified", false, true},
        {"alone where not, camera, action: moves on", true, false, false, 0, true, "State_FreeMove", false, true},
        {"a pair where alone is not allowed", false, false, true, 0, false, "State_Teleport_Simplified", true, false},
        {"the other kind forbidden", false, true, false, 2, false, "State_Teleport_Simplified", true, false},
        {"his kind forbidden", false, true, false, 1, false, "State_FreeMove", false, false},
        {"a pair with the other kind forbidden", false, true, true, 2, true, "State_Teleport_Simplified", false, true},
        {"a pair, camera, forbidden, no action", true, true, true, 2, false, "State_FreeMove", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp once per test, so the loop calls it again to start a row from a new
        // set-up rather than from the children and states the last row left.
        SetUp();
        MakePair(0, 20);
        if (c.camera) Link<Teleporter>();
        else Link<Teleporter_Simplified>();
        PassageCountingAction* onEnter = Counter("On enter");
        PassageCountingAction* refusal = c.refusalAction ? Counter("Refused") : nullptr;
        entry->actionOnEnter = onEnter;
        entry->canEnterAlone = c.canEnterAlone;
        // With 0 the field is left untouched, so nobody is forbidden.
        if (c.forbidden) entry->forbiddenCharacter = c.forbidden == 1 ? boy : girl;
        // One counter hangs on both refusal actions, so a row need not say which of them answers.
        // The count must be exactly 1, so a passage that ran both would show up as 2.
        entry->actionOnWrongEnterAlone = refusal;
        entry->actionOnEnterForbiddenCharacter = refusal;
        if (c.pair) PairUp();
        Enter(boy, entry);
        // Read before any Step: the decision has to fall within the switch itself, not in a later
        // frame.
        EXPECT_EQ(StateOf(boy), c.state);
        EXPECT_EQ(onEnter->performed, c.admitted ? 1 : 0);
        if (refusal) {
            EXPECT_EQ(refusal->performed, c.refusalFired ? 1 : 0);
        }
        // Forty steps give a wrongly started passage time to move him. This matters most for the
        // plain refusal with an action, whose state name looks like an admitted passage.
        if (!c.admitted) {
            Step(40);
            EXPECT_FLOAT_EQ(X(boy), 0) << "a refused child stays";
        }
    }
}

TEST_F(PassagesTest, APassageWithoutItsOtherEndRefusesWithAnError) {
    MakePair(0, 20);
    Link<Teleporter>();
    // Only the entry loses its link; the exit still points back, so the refusal must come from the
    // end being entered.
    entry->other = nullptr;
    // Has to exist before Enter, because the error is logged during the switch.
    engine::LogCapture log;
    Enter(boy, entry);
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no other end"));
    // An admitted child is immune from the moment he enters, as the next test shows; a refusal
    // must not leave that immunity behind on a child who is free to move.
    EXPECT_FALSE(boy->arrestImmune);
}

TEST_F(PassagesTest, APlainPassageFadesMovesAndHandsBackAfterAShortStand) {
    MakePair(0, 20);
    Link<Teleporter_Simplified>();
    PairUp();
    // Only the boy enters. The girl is expected to be moved as well because she is his follower.
    Enter(boy, entry);
    EXPECT_TRUE(boy->arrestImmune);
    // After one frame (0.125 s) he must still be at 0; after two more (0.375 s in all) both must
    // have been placed.
    Step(1, 0.125f);
    EXPECT_FLOAT_EQ(X(boy), 0) << "still covered";
    Step(2, 0.125f);
    // 25 + 2 = 27, and Feet raises the exit's y from -0.5 to -0.4. The girl's place is 25 - 2 = 23
    // at the same height.
    EXPECT_TRUE(Near(boy->transform()->position(), Feet({27, -0.5f, 0}))) << "the leader at the lead offset";
    EXPECT_TRUE(Near(girl->transform()->position(), Feet({23, -0.5f, 0}))) << "the follower at the follow offset";
    // -1 means not seen yet, so the loop keeps the first frame in which a state shows and ignores
    // later ones.
    int standAt = -1, freeAt = -1;
    // Counting starts at 4 because three frames have already run, and ends at 12, which is 1.5 s
    // after entering.
    for (int frame = 4; frame <= 12; ++frame) {
        Step(1, 0.125f);
        if (standAt < 0 && StateOf(boy) == "State_WaitAndExecute") {
            standAt = frame;
            // Immunity covers the passage but not the stand after it, so it must be gone in the
            // first standing frame.
            EXPECT_FALSE(boy->arrestImmune);
        }
        if (freeAt < 0 && StateOf(boy) == "State_FreeMove") freeAt = frame;
    }
    // Stops here if the stand was never seen, since the difference below would mean nothing with
    // -1. A missing freeAt needs no such check: it makes the difference negative and fails the
    // lower bound.
    ASSERT_GT(standAt, 0);
    // 0.25 s is two frames of 0.125 s; the upper bound allows one more, as the stand may begin
    // partway through a frame's work.
    EXPECT_GE(freeAt - standAt, 2) << "a stand of 0.25 s";
    EXPECT_LE(freeAt - standAt, 3);
}

// The roles are set, yet the girl enters by herself. Her landing place is the lone 25 + 1 = 26,
// not the follower's 23, so a role counts only when the leader takes the passage.
TEST_F(PassagesTest, AFollowerEnteringAloneComesOutAtTheLoneOffsetAndLeavesItsPartner) {
    MakePair(0, 20);
    Link<Teleporter_Simplified>();
    PairUp();
    // Copied before she enters, to show afterwards that her partner was not brought along.
    const engine::Vector3 boyAt = boy->transform()->position();
    Enter(girl, entry);
    Step(6, 0.125f);
    EXPECT_TRUE(Near(girl->transform()->position(), Feet({26, -0.5f, 0})));
    EXPECT_TRUE(Near(boy->transform()->position(), boyAt));
}

TEST_F(PassagesTest, OneTimeActionsRunOncePerEndWhoeverPasses) {
    MakePair(0, 20);
    Link<Teleporter_Simplified>();
    PassageCountingAction* enterOnce = Counter("Enter once");
    PassageCountingAction* exitOnce = Counter("Exit once");
    PassageCountingAction* fadeOnce = Counter("Fade once");
    PassageCountingAction* enterEvery = Counter("Enter every");
    // The exit's actions are split by direction: its exit and fade-out actions belong to arrivals
    // from the entry, its enter action to the way back.
    entry->actionOnEnter = enterOnce;
    exit->actionOnExit = exitOnce;
    exit->actionOnFadeOut = fadeOnce;
    exit->actionOnEnter = enterEvery;
    // One-time is the default, as the record test shows, so the repeating kind has to be asked
    // for.
    exit->actionOnEnterOneTime = false;
    // The boy goes twice with the girl in between: a memory kept per child would let the girl set
    // the actions off again, and one of just the last child would let the boy. Three round trips
    // enter each end three times.
    for (CharacterControler* c : {boy, girl, boy}) {
        Enter(c, entry);  // there
        // Twelve frames are 1.5 s, enough for the fade, the move and the stand. The child must be
        // free again before the way back starts.
        Step(12, 0.125f);
        EXPECT_EQ(StateOf(c), "State_FreeMove");
        Enter(c, exit);  // and back
        Step(12, 0.125f);
    }
    EXPECT_EQ(enterOnce->performed, 1);
    EXPECT_EQ(exitOnce->performed, 1);
    EXPECT_EQ(fadeOnce->performed, 1);
    // Three ways back, three runs, against a single run for the one-time actions.
    EXPECT_EQ(enterEvery->performed, 3);
    // The memory sits on the ends themselves, in fields that are part of the saved record, so a
    // used action stays used after a restore.
    EXPECT_TRUE(entry->_cantPerfomEnterAction);
    EXPECT_TRUE(exit->_cantPerformExitAction);
    EXPECT_TRUE(exit->_cantPerformOnFadeOutAction);
}

TEST_F(PassagesTest, ACameraPassageWithoutZoomDoesItAllInOneFrameAndEndsTheNext) {
    MakePair(0, 20);
    Link<Teleporter>();
    Pelvorn* exitCamera = Camera("Exit camera");
    // The casts hold because Link<Teleporter> made both ends. The camera is set on the end being
    // reached, while the zoom type is set on the end being entered.
    static_cast<Teleporter*>(exit)->exitCamera = exitCamera;
    static_cast<Teleporter*>(entry)->zoomType = CameraZoomType::None;
    Enter(boy, entry);
    // No Step has run yet: the move and both camera references must be done inside Enter. He lands
    // at the lone 26 because no roles were set.
    EXPECT_TRUE(Near(boy->transform()->position(), Feet({26, -0.5f, 0})));
    EXPECT_EQ(Pelvorn::currentCamera.get(), exitCamera);
    EXPECT_EQ(boy->camera2D.get(), exitCamera);
    auto* passage = dynamic_cast<State_Teleport*>(boy->currentState().get());
    ASSERT_NE(passage, nullptr);
    // The child is already across, but the passage does not count itself finished until the next
    // frame.
    EXPECT_FALSE(passage->actionsFinished);
    Step();
    EXPECT_TRUE(passage->actionsFinished || StateOf(boy) == "State_WaitAndExecute");
}

TEST_F(PassagesTest, ACameraPassageSwitchesHalfAPauseAfterTheCoverAndUncoversHalfAPauseLater) {
    MakePair(0, 20);
    Link<Teleporter>();
    Pelvorn* exitCamera = Camera("Exit camera");
    static_cast<Teleporter*>(exit)->exitCamera = exitCamera;
    Step(1, 0.125f);  // a passage starts inside a frame: its first count is that frame's
    Enter(boy, entry);
    // Two signs are followed apart: the camera in use for the scene, which changes at the switch,
    // and the boy's own camera reference, which changes later, when the cover lifts.
    int switchedAt = -1, uncoveredAt = -1;
    for (int frame = 1; frame <= 12; ++frame) {
        Step(1, 0.125f);
        if (switchedAt < 0 && Pelvorn::currentCamera.get() == exitCamera) switchedAt = frame;
        if (uncoveredAt < 0 && boy->camera2D.get() == exitCamera) uncoveredAt = frame;
    }
    EXPECT_EQ(switchedAt, 4) << "0.5 s of 0.125 s frames";
    // Eight frames are 1 s, a further 0.5 s after the switch at frame 4.
    EXPECT_EQ(uncoveredAt, 8);
}

TEST_F(PassagesTest, TheRecordKeepsItsKeysInOrderAndComesBack) {
    Link<Teleporter_Simplified>();
    // Four values are set by hand so that they can be recognised after the restore below; the
    // other fields show what a linked end writes when left alone.
    entry->exit_offset = {1, 2, 0};
    entry->_cantPerfomEnterAction = true;
    entry->midPause = 0.5f;
    entry->teleporterOpen = false;
    // Stands wherever the record holds a reference, seven times in all. That includes otherID,
    // although Link has set entry->other.
    const std::string e = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";
    const std::string text = entry->ProcessSave();
    // Compared as one text, so the order of the keys, their exact spelling and the number format
    // (1.0, not 1) are all part of the contract. Renaming a field's key or moving it breaks this
    // test.
    EXPECT_EQ(text, R"({"exit_offset":{"x":1.0,"y":2.0,"z":0.0},"exit_lead_offset":{"x":0.0,"y":0.0,"z":0.0},)"
                    R"("exit_follow_offset":{"x":0.0,"y":0.0,"z":0.0},"visualButtonOffset":{"x":0.0,"y":0.0,"z":0.0},)"
                    R"("otherID":)" + e + R"(,"canMoveWithChest":true,"useUpArrow":true,"canEnterAlone":true,)"
                    R"("actionOnWrongEnterAloneID":)" + e + R"(,"forbiddenCharacterID":)" + e +
                        R"(,"actionOnEnterForbiddenCharacterID":)" + e + R"(,"actionOnEnterID":)" + e +
                        R"(,"actionOnEnterOneTime":true,"_cantPerfomEnterAction":true,"actionOnExitID":)" + e +
                        R"(,"actionOnExitOneTime":true,"_cantPerformExitAction":false,"actionOnFadeOutID":)" + e +
                        R"(,"actiOnFadeOutOneTime":true,"_cantPerformOnFadeOutAction":false,"midPause":0.5,)"
                        R"("zoomEnterDuration":0.25,"zoomExitDuration":0.25,"teleportInstantly":false,"waitAfterEntry":0.0,)"
                        R"("teleporterOpen":false})");
    // Restored into the other end, which had other values: its exit_offset was {1, 0, 0}, so the
    // {1, 2, 0} below can come only from the text.
    exit->RestoreFromSave(text);
    EXPECT_EQ(exit->exit_offset, (engine::Vector3{1, 2, 0}));
    EXPECT_TRUE(exit->_cantPerfomEnterAction);
    EXPECT_FLOAT_EQ(exit->midPause, 0.5f);
    EXPECT_FALSE(exit->teleporterOpen);
    // Link had pointed this at the entry, so the restore must clear a reference that was set, not
    // merely leave one unset.
    EXPECT_EQ(exit->other.get(), nullptr) << "an empty id is no reference";
    // Turned back from the false just restored, so a leftover or default overwrite by the next
    // call would be visible.
    exit->teleporterOpen = true;
    exit->RestoreFromSave("");
    EXPECT_TRUE(exit->teleporterOpen) << "an empty text changes nothing";
}

}  // namespace
}  // namespace tavlin::test
