// The object moves: each kind of move against a small scene (a target and a probe as the next
// action), the move's checkpoint record and its restore, the turn action and the easings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/easing.h"
#include "game/actions/ga_move_object.h"
#include "game/actions/object_actions.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class MoveObjectTest : public ScriptingTest {
protected:
    // Both flags are static and outlive the test, so they are cleared here even when a check has
    // failed midway; otherwise the next test would start arrested or loading.
    void TearDown() override {
        TavlinGame::arrest = false;
        StageLoader::isLoading(false);
        ScriptingTest::TearDown();
    }

    // Makes a new plank, move and next action on each call and points plank and next at the new
    // ones. The old objects are not destroyed, so a test that calls this in a loop has to destroy
    // them itself before the next turn.
    GA_Move_Object* Move(Vector3 from, Vector3 to) {
        plank = GameObject::Create("Plank");
        plank->transform()->SetPosition(from);
        auto* move = GameObject::Create("Move")->AddComponent<GA_Move_Object>();
        move->target = plank->transform();
        move->nextPosition = to;
        move->nextAction = next = Probe("next");
        return move;
    }
    // Reads the plank of the latest Move call, so it must not be used once that plank has been
    // destroyed.
    float X() const { return plank->transform()->position().x; }

    GameObject* plank = nullptr;
    ProbeAction* next = nullptr;
};

enum class MoveKind { Point, Curve, Tween, OnlyY };

// Sets all three flags each time, so at most one is on, and Point is the kind with none. The curve
// is flat at 2 between its keys at 0 and 10, and it is filled for every kind although only Curve
// turns it on.
void MoveSetKind(GA_Move_Object* move, MoveKind kind) {
    move->useCurve = kind == MoveKind::Curve;
    move->useTween = kind == MoveKind::Tween;
    move->onlyUseY = kind == MoveKind::OnlyY;
    move->tweenTime = 0.5f;
    move->tweenEasyType = static_cast<int>(engine::EaseType::linear);
    move->runCurve.AddKey(0, 2);
    move->runCurve.AddKey(10, 2);
}

// Each move in its situations: when the chain goes on (within the use, after frames, never)
// and where the target ends.
TEST_F(MoveObjectTest, EachMoveArrivesHoldsOrStopsAsItsSituationSays) {
    // NotReady, the two arrests and Arrived are set up before the use; TargetDestroyed takes the
    // plank away after the use, while the move is under way.
    enum class Situation { Arrived, NeedsFrames, NotReady, ArrestBreaks, ArrestKeepsOn, TargetDestroyed };
    struct Case {
        MoveKind kind;
        Situation situation;
        int nextWithinUse;  // runs of the next action right after the use
        int nextAfter;      // and after 120 frames
        float endX;         // where the plank ends (NaN: not checked)
    };
    // NaN is unequal even to itself, so the end check below has to ask isnan and cannot compare
    // with this value.
    const float kAny = NAN;
    using S = Situation;
    using K = MoveKind;
    // The Arrived rows start at 3.05 with the goal at 3: being 0.05 off counts as there, so the
    // chain goes on within the use. With breakWhenArrest off, the point move carries on through an
    // arrest and reaches 3, while the curve stays at 0 and its chain is held.
    for (Case c : {
             Case{K::Point, S::Arrived, 1, 1, 3.05f}, Case{K::Point, S::NeedsFrames, 0, 1, 3},
             Case{K::Point, S::NotReady, 0, 0, 0}, Case{K::Point, S::ArrestBreaks, 0, 0, 0},
             Case{K::Point, S::ArrestKeepsOn, 0, 1, 3}, Case{K::Point, S::TargetDestroyed, 0, 1, kAny},
             Case{K::Curve, S::Arrived, 1, 1, 3.05f}, Case{K::Curve, S::NeedsFrames, 0, 1, 3},
             Case{K::Curve, S::NotReady, 0, 0, 0}, Case{K::Curve, S::ArrestBreaks, 0, 0, 0},
             Case{K::Curve, S::ArrestKeepsOn, 0, 0, 0}, Case{K::Curve, S::TargetDestroyed, 0, 1, kAny},
             // The tween neither waits for ready gameplay nor stops on an arrest.
             Case{K::Tween, S::NeedsFrames, 0, 1, 3}, Case{K::Tween, S::NotReady, 0, 1, 3},
             Case{K::Tween, S::ArrestBreaks, 0, 1, 3},
             Case{K::OnlyY, S::NeedsFrames, 0, 1, 0}, Case{K::OnlyY, S::NotReady, 0, 0, 0},
             Case{K::OnlyY, S::ArrestBreaks, 0, 0, 0}, Case{K::OnlyY, S::TargetDestroyed, 0, 1, kAny},
         }) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " situation "
                                          << static_cast<int>(c.situation));
        bool yOnly = c.kind == K::OnlyY;
        Vector3 from = c.situation == S::Arrived ? Vector3{3.05f, 0, 0} : Vector3{0, 0, 0};
        // The vertical move gets a goal with x = 0, so its rows expect an end x of 0 even when it
        // arrives; its height is checked separately further down.
        GA_Move_Object* move = Move(from, yOnly ? Vector3{0, 1, 0} : Vector3{3, 0, 0});
        MoveSetKind(move, c.kind);
        move->breakWhenArrest = c.situation != S::ArrestKeepsOn;
        // Set before the use, so the move meets the arrest from its first step.
        TavlinGame::arrest = c.situation == S::ArrestBreaks || c.situation == S::ArrestKeepsOn;
        // Shut by a load, not by the pause, which would stop the frame time as well.
        if (c.situation == S::NotReady) StageLoader::isLoading(true);
        move->Action(child);
        // Read before any frame has run, which separates a chain continued inside the use from one
        // continued by the routine.
        EXPECT_EQ(next->runs, c.nextWithinUse);
        // A target that disappears must not block the chain: these rows still expect the next
        // action to run once.
        if (c.situation == S::TargetDestroyed) engine::Destroy(plank);
        Step(120);
        StageLoader::isLoading(false);
        // One frame with loading cleared runs before the final counts. The NotReady rows of the
        // point, curve and vertical moves still expect no run and no travel beyond the tolerance
        // of 0.1.
        Step();
        EXPECT_EQ(next->runs, c.nextAfter);
        if (!std::isnan(c.endX)) {
            EXPECT_NEAR(X(), c.endX, 0.1f);
        }
        if (yOnly && c.situation == S::NeedsFrames) {
            EXPECT_NEAR(plank->transform()->position().y, 1, 0.1f);
        }
        TavlinGame::arrest = false;
        engine::Destroy(move->gameObject());
        engine::Destroy(next->gameObject());
        // In the TargetDestroyed rows the plank is already gone, so it must not be destroyed a
        // second time.
        if (c.situation != S::TargetDestroyed) engine::Destroy(plank);
        Step();
    }
}

TEST_F(MoveObjectTest, AMissingTargetMovesNothingAndHoldsTheChain) {
    GA_Move_Object* move = Move({0, 0, 0}, {3, 0, 0});
    // The caller now stands in for the target, so a null caller leaves none, although Move has set
    // the plank as target.
    move->useObjectThatTriggered = true;
    move->Action(nullptr);
    Step(5);
    EXPECT_EQ(next->runs, 0);
    // The handle must be unset too: the use leaves no routine waiting for a target to appear.
    EXPECT_FALSE(move->gotoPoint.set());
}

// The glide lives on the persistent root: switching the action's object off does not stop it.
TEST_F(MoveObjectTest, TheGlideOutlivesItsActionsObject) {
    GA_Move_Object* move = Move({0, 0, 0}, {3, 0, 0});
    move->Action(child);
    Step(10);
    move->gameObject()->SetActive(false);
    Step(120);
    EXPECT_NEAR(X(), 3, 0.1f);
}

TEST_F(MoveObjectTest, TheStartActionFiresOnceAfterItsDelayAndItsHandleClears) {
    GA_Move_Object* move = Move({0, 0, 0}, {3, 0, 0});
    ProbeAction* start = Probe("start");
    move->atStartAction = start;
    move->timeUntilNextActionStart = 1;
    move->useCurve = true;
    // Keys at 0 and 100 with the same value keep the curve flat for far longer than the 40 frames
    // of this test.
    move->runCurve.AddKey(0, 1);
    move->runCurve.AddKey(100, 1);
    move->Action(child);
    // The handle is set within the use, before the delay has begun to run down.
    EXPECT_TRUE(move->actionStart.set());
    Step(20);
    EXPECT_EQ(start->runs, 0);
    // The curve (from its first step, within the use) and the start wait both count time; it
    // still runs once per frame.
    EXPECT_NEAR(move->time, 21 * engine::Engine::kHeadlessFrame, 1e-4f);
    Step(20);
    EXPECT_EQ(start->runs, 1);
    EXPECT_FALSE(move->actionStart.set());
    // The record's flag follows the handle, so a checkpoint taken now would not start the delayed
    // action again.
    EXPECT_FALSE(move->GetMoveSave().actionStart);
}

TEST_F(MoveObjectTest, TheRecordKeepsItsKeysInOrder) {
    GA_Move_Object* move = Move({0, 0, 0}, {3, 0, 0});
    move->useTween = true;
    // Long enough for the tween to be still running after the three frames, which is why gotoTween
    // is the one routine flag that is true in the record.
    move->tweenTime = 2;
    // Both fractions are exact in binary, so the text shows 1.5 and -0.25 without rounding digits.
    // The use keeps this position instead of replacing it with the plank's own.
    move->startingPosition = {1.5f, -0.25f, 0};
    move->Action(child);
    Step(3);
    // Compares the whole text, so a renamed, added or reordered key fails, as does a change in
    // number format such as 1 for 1.0. The time stays 0.0 because the tween does not count it.
    EXPECT_EQ(move->ProcessSave(),
              R"({"usedAtleastOnce":true,"used":false,"timesUsed":1.0,"currentTime":0.0,"checkForNext":false,)"
              R"("oneTime":false,"wasOneTimeSet":true,"objectUsingId":{"t1":"00000000-0000-0000-0000-000000000000",)"
              R"("t2":"00000000-0000-0000-0000-000000000000"},"time":0.0,)"
              R"("actionStart":false,"goToPointCurve":false,"gotoPoint":false,"gotoTween":true,"gotoY":false,)"
              R"("startingPosition":{"x":1.5,"y":-0.25,"z":0.0},"savedStartingPosition":true})");
}

// Each restored routine starts again from the present settings; a spent one-time move and the
// park scene's girl stay where the checkpoint put them.
TEST_F(MoveObjectTest, EachRestoreBranchRestartsItsRoutine) {
    struct Case {
        const char* flag;       // the routine the record names
        bool oneTimeSpent;
        const char* target;     // the plank's name
        const char* actionName;
        bool moves;             // the plank moves after the restore
    };
    // The park exception needs both names together: the last row has the same girl under another
    // action name, and she moves.
    for (Case c : {
             Case{"gotoPoint", false, "Plank", "Move", true},
             Case{"goToPointCurve", false, "Plank", "Move", true},
             Case{"gotoTween", false, "Plank", "Move", true},
             Case{"gotoY", false, "Plank", "Move", true},
             Case{"gotoPoint", true, "Plank", "Move", false},
             Case{"gotoPoint", false, "Player_Girl", "girl_back_in_park_trigger", false},
             Case{"gotoPoint", false, "Player_Girl", "Move", true},
         }) {
        SCOPED_TRACE(c.flag);
        // The goal lies 3 up as well as 3 across, so every kind of move, the vertical one
        // included, can be judged by height alone.
        GA_Move_Object* move = Move({0, 0, 0}, {3, 3, 0});
        plank->SetName(c.target);
        move->gameObject()->SetName(c.actionName);
        // The flags are set to match the record, since a restored routine takes its curve, tween
        // and axis from the action as it is now.
        move->useCurve = std::string(c.flag) == "goToPointCurve";
        move->runCurve.AddKey(0, 2);
        move->useTween = std::string(c.flag) == "gotoTween";
        move->tweenTime = 1;
        move->onlyUseY = std::string(c.flag) == "gotoY";
        move->oneTime = c.oneTimeSpent;
        // Starts switched off, so that an active object after the restore can only be the work of
        // the restore. In the rows that do not move it has to stay off.
        move->gameObject()->SetActive(false);
        // Holds only some of the keys of a full record, so the restore has to cope with the others
        // being absent. For the fourth row the flag part reads "gotoY":true.
        std::string record = std::string(R"({"usedAtleastOnce":true,"oneTime":)") + (c.oneTimeSpent ? "true" : "false") +
                             R"(,"wasOneTimeSet":true,")" + c.flag +
                             R"(":true,"startingPosition":{"x":0,"y":0,"z":0},"savedStartingPosition":true})";
        move->RestoreFromSave(record);
        EXPECT_EQ(move->gameObject()->activeSelf(), c.moves);
        Step(120);
        EXPECT_EQ(plank->transform()->position().y > 1, c.moves);
        engine::Destroy(move->gameObject());
        engine::Destroy(next->gameObject());
        engine::Destroy(plank);
        Step();
    }
}

TEST_F(MoveObjectTest, AnInstantWorldMoveTakesAllThreeCoordinates) {
    GA_Move_Object* move = Move({0, 0, 5}, {2, 1, -3});
    move->doNotMoveInstantly = false;
    // The goal changes z from 5 to -3 with this flag on, so the test pins that an instant world
    // move does not honour it.
    move->preserveZ = true;
    move->Action(child);
    // Checked without a single frame in between: both the move and the next action happen inside
    // the use.
    EXPECT_EQ(plank->transform()->position(), (Vector3{2, 1, -3}));
    EXPECT_EQ(next->runs, 1);
}

TEST_F(MoveObjectTest, TheTurnRunsItsEndOnceAndAFinishedTurnDoesNotComeBackOnRestore) {
    GameObject* gate = GameObject::Create("Gate");
    auto* turn = GameObject::Create("Turn")->AddComponent<GA_Rotate_To>();
    turn->target = gate;
    turn->rotateTo = {0, 0, -90};
    turn->speed = 45;
    ProbeAction* end = Probe("end");
    turn->onEnd = end;
    turn->Action(child);
    EXPECT_TRUE(turn->move.set());
    Step(30);
    // Taken after 30 of the 90 frames, while the turn is still running; it is restored at the end
    // of the test.
    std::string midway = turn->ProcessSave();
    Step(60);
    // The angle is read back in the range 0 to 360, so a turn to -90 shows as 270.
    EXPECT_NEAR(gate->transform()->eulerAngles().z, 270, 0.05f);
    EXPECT_EQ(end->runs, 1);
    EXPECT_FALSE(turn->move.set());
    std::string done = turn->ProcessSave();
    // The closing brace is part of the searched text, so these two keys must also be the last in
    // the record.
    EXPECT_NE(midway.find(R"("moveIsRunning":true,"active":true})"), std::string::npos) << midway;
    EXPECT_NE(done.find(R"("moveIsRunning":false,"active":true})"), std::string::npos) << done;
    turn->RestoreFromSave(done);
    Step(10);
    // Restoring a finished turn must not run the end action again, or loading a checkpoint would
    // repeat whatever follows the turn.
    EXPECT_EQ(end->runs, 1);
    // A record taken midway turns again and ends once more.
    turn->RestoreFromSave(midway);
    Step(120);
    EXPECT_EQ(end->runs, 2);
}

TEST_F(MoveObjectTest, ATurnWithoutDirectionNeverEnds) {
    GameObject* gate = GameObject::Create("Gate");
    auto* turn = GameObject::Create("Turn")->AddComponent<GA_Rotate_To>();
    turn->target = gate;
    turn->rotateTo = {0, 0, 90};
    turn->speed = 90;
    // With a zero direction the angle cannot come closer to its goal, so the end is never reached
    // and the routine stays alive. Whatever is chained to onEnd waits for good.
    turn->direction = {0, 0, 0};
    ProbeAction* end = Probe("end");
    turn->onEnd = end;
    turn->Action(child);
    Step(120);
    EXPECT_EQ(end->runs, 0);
    EXPECT_TRUE(turn->move.set());
}

TEST_F(MoveObjectTest, SetParentPutsTheTargetUnderItsParentOrAtTheRoot) {
    GameObject* box = GameObject::Create("Box");
    GameObject* shelf = GameObject::Create("Shelf");
    auto* set = GameObject::Create("Set")->AddComponent<GA_Object_Set_Parent>();
    set->target = box;
    set->parent = shelf;
    set->Action(child);
    EXPECT_EQ(box->transform()->parent(), shelf->transform());
    // The same action is used again with its parent cleared, so the parent is read at each use and
    // null means the root.
    set->parent = nullptr;
    set->Action(child);
    EXPECT_EQ(box->transform()->parent(), nullptr);
}

// The easings against the standard equations at 0, 0.5 and 1 (from 0 to 1).
TEST(Easings, MatchTheStandardEquations) {
    const float pi = 3.14159265f;
    struct Case {
        engine::EaseType type;
        float half;  // the value at 0.5
    };
    using E = engine::EaseType;
    // At 0.5 the curve is in its second arc: 0.5 - 1.5 / 2.75 is about -0.04545, its square times
    // 7.5625 is 0.015625, and adding 0.75 gives 0.765625. The ease-in form is the mirror image, 1
    // - 0.765625 = 0.234375.
    float bounceHalf = 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f;  // easeOutBounce(0.5)
    // The in-out forms are symmetric about the middle, so each gives 0.5 there. The back forms
    // leave the range on purpose: about -0.088 for ease-in and 1.088 for ease-out, so a result
    // clamped to 0..1 would fail.
    for (Case c : {
             Case{E::easeInQuad, 0.25f}, Case{E::easeOutQuad, 0.75f}, Case{E::easeInOutQuad, 0.5f},
             Case{E::easeInCubic, 0.125f}, Case{E::easeOutCubic, 0.875f}, Case{E::easeInOutCubic, 0.5f},
             Case{E::easeInQuart, 0.0625f}, Case{E::easeOutQuart, 0.9375f}, Case{E::easeInOutQuart, 0.5f},
             Case{E::easeInQuint, 0.03125f}, Case{E::easeOutQuint, 0.96875f}, Case{E::easeInOutQuint, 0.5f},
             Case{E::easeInSine, 1 - std::cos(0.5f * pi / 2)}, Case{E::easeOutSine, std::sin(0.5f * pi / 2)},
             Case{E::easeInOutSine, 0.5f}, Case{E::easeInExpo, std::pow(2.f, -5.f)},
             Case{E::easeOutExpo, 1 - std::pow(2.f, -5.f)}, Case{E::easeInOutExpo, 0.5f},
             Case{E::easeInCirc, 1 - std::sqrt(0.75f)}, Case{E::easeOutCirc, std::sqrt(0.75f)},
             Case{E::easeInOutCirc, 0.5f}, Case{E::linear, 0.5f},
             Case{E::easeInBounce, 1 - bounceHalf}, Case{E::easeOutBounce, bounceHalf}, Case{E::easeInOutBounce, 0.5f},
             Case{E::easeInBack, 0.125f - 1.70158f * 0.125f}, Case{E::easeOutBack, 1 + 0.25f * (-0.5f * 2.70158f + 1.70158f)},
             Case{E::easeInOutBack, 0.5f},
         }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The tolerance is tight enough to matter for the exponential forms: the bare 2^(10(t -
        // 1)) is about 0.00098 at 0, so the ends have to be exact and not left to the formula.
        EXPECT_NEAR(engine::Ease(c.type, 0, 1, 0), 0, 1e-4f);
        EXPECT_NEAR(engine::Ease(c.type, 0, 1, 0.5f), c.half, 1e-4f);
        EXPECT_NEAR(engine::Ease(c.type, 0, 1, 1), 1, 1e-4f);
    }
    // The elastic, spring and punch curves: their ends.
    for (E type : {E::easeInElastic, E::easeOutElastic, E::easeInOutElastic, E::spring}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_NEAR(engine::Ease(type, 0, 1, 0), 0, 1e-3f);
        EXPECT_NEAR(engine::Ease(type, 0, 1, 1), 1, 1e-3f);
    }
    // Punch swings away and returns, so it ends at 0 where the other curves end at 1.
    EXPECT_NEAR(engine::Ease(E::punch, 0, 1, 1), 0, 1e-3f);
}

}  // namespace
}  // namespace tavlin::test
