// Breaking ground: the countdown weighted by the standers' gait, the quiet reset when they step
// off, the caught children's poses, the enemies' fall and the record; and the collapsing tunnel.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/register_engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/actions/ga_move_object.h"
#include "game/enemies/ai_scripted_states.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/breakable_ground.h"
#include "game/mechanisms/breakable_ground_animations.h"
#include "game/mechanisms/tunel_break_section.h"
#include "game/pools/pool.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

constexpr float kGroundFrame = 0.25f;  // exact in binary, so sums of it are too

// Puts a boy, a girl and one ground in the scene. Tests report contacts by calling the ground's
// trigger handlers themselves and then step the frames, so the time stood can be counted in
// frames.
class BreakableGroundTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        boy = Walker("Boy", CharacterType::boy, true);
        girl = Walker("Girl", CharacterType::girl);
        engine::GameObject* o = engine::GameObject::Create("Ground");
        auto* surface = o->AddComponent<engine::BoxCollider2D>();
        ground = o->AddComponent<BreakableGround>();
        // This collider is the floor that carries the standers: breaking switches it off, and
        // restoring an unbroken record switches it on again.
        ground->ground = surface;
        ground->onBreak = o->AddComponent<GameplayAction>();
        Step(2);
    }
    static engine::Collider2D* ColliderOfChild(CharacterControler* c) { return c->GetComponent<engine::Collider2D>(); }
    // Gives null unless the child's current state is the one that ends the game. The pointer leads
    // into that state object, so read it before the child changes state.
    static const GameOverParameters* RequestOf(CharacterControler* c) {
        auto* s = dynamic_cast<State_ResponsibleForGameEnd*>(c->currentState().get());
        return s ? &s->gameOverParameters : nullptr;
    }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
    BreakableGround* ground = nullptr;
};

TEST_F(BreakableGroundTest, TheGaitSetsHowLongItHolds) {
    struct Case {
        const char* name;
        bool sneaking, running;
        float holdsFor;   // standing seconds it still holds after
        float brokenBy;   // standing seconds it is broken by
    };
    // Each pair brackets the moment of breaking. Walking still holds at 1.5 s and is broken one
    // 0.25 s frame later, running breaks between 0.75 and 1 s, and sneaking lasts about 75 s, with
    // a window of four frames.
    const Case cases[] = {
        {"walking", false, false, 1.5f, 1.75f},
        {"running", false, true, 0.75f, 1.0f},
        {"sneaking", true, false, 74.5f, 75.5f},
    };
    ground->doTheKilling = false;  // the countdown alone
    boy->stateMachine->ForceState(std::make_shared<ChildState>());  // nobody else sets his gait
    for (const Case& c : cases) {
        // Each case ends with finish true, so the ground has to be made whole before the next gait
        // is timed.
        ground->Reset();
        boy->movement->sneaking = c.sneaking;
        boy->movement->running = c.running;
        ground->OnTriggerEnter2D(ColliderOfChild(boy));
        Step(1, kGroundFrame);  // the first contact only starts the countdown
        EXPECT_TRUE(ground->startFalling) << c.name;
        EXPECT_EQ(ground->currentTime, 0) << c.name;
        // The times in the table are multiples of 0.25, so the division is exact and the cast
        // drops nothing: 1.5 / 0.25 gives 6 frames and 74.5 / 0.25 gives 298.
        Step(static_cast<int>(c.holdsFor / kGroundFrame), kGroundFrame);
        EXPECT_FALSE(ground->finish) << c.name;
        Step(static_cast<int>((c.brokenBy - c.holdsFor) / kGroundFrame), kGroundFrame);
        EXPECT_TRUE(ground->finish) << c.name;
        ground->OnTriggerExit2D(ColliderOfChild(boy));
    }
    // Neither the break nor the exit puts multi back, so the factor of the last case, sneaking,
    // can still be read here.
    EXPECT_FLOAT_EQ(ground->multi, BreakableGround::kSneakFactor);
}

TEST_F(BreakableGroundTest, SteppingOffJustBeforeItBreaksStartsTheCountAgain) {
    ground->OnTriggerEnter2D(ColliderOfChild(boy));
    // Six frames are one that starts the countdown and five that count: 5 x 0.25 = 1.25 s.
    Step(6, kGroundFrame);  // 1.25 s of the 1.5 counted
    EXPECT_FLOAT_EQ(ground->currentTime, 1.25f);
    ground->OnTriggerExit2D(ColliderOfChild(boy));
    Step(1, kGroundFrame);
    EXPECT_FALSE(ground->startFalling);
    EXPECT_EQ(ground->currentTime, 0);
    ground->OnTriggerEnter2D(ColliderOfChild(boy));
    // One starting frame and six counted ones make 1.5 s, which still holds; the eighth frame
    // breaks it. Had the earlier 1.25 s been kept, the second counted frame would already have
    // reached 1.75 s.
    Step(7, kGroundFrame);
    EXPECT_FALSE(ground->finish);
    Step(1, kGroundFrame);
    EXPECT_TRUE(ground->finish);
}

TEST_F(BreakableGroundTest, CaughtChildrenFallWithThePoseOfWhoElseStandsThere) {
    struct Case {
        const char* name;
        bool girlToo;
        bool special;
        const char* mainPose;
        const char* otherPose;
    };
    // The main pose follows the kind of break, and the other pose follows whether the second child
    // is caught too: a girl standing elsewhere shows "fear", while one on the ground falls like
    // the boy.
    const Case cases[] = {
        {"boy alone", false, false, "dechyFall", "fear"},
        {"both", true, false, "dechyFall", "dechyFall"},
        {"special, boy alone", false, true, "stoneFall", "fear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ground->standingOn.clear();
        ground->finish = false;
        // A break leaves both children unable to be switched to and the boy's movement off.
        // Undoing that before each case makes the checks below prove this case's break and not the
        // one before.
        for (CharacterControler* child : {boy, girl}) {
            child->stateMachine->ForceState(std::make_shared<ChildState>());
            child->canChangeTo = true;
            child->movement->SetEnabled(true);
        }
        ground->OnTriggerEnter2D(ColliderOfChild(boy));
        if (c.girlToo) ground->OnTriggerEnter2D(ColliderOfChild(girl));
        // The break is called directly, without a countdown, so only the standers and the kind of
        // break differ between cases.
        c.special ? ground->specialBreak() : ground->Break();
        const GameOverParameters* r = RequestOf(boy);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->target.get(), boy);
        EXPECT_FLOAT_EQ(r->timeBeforeGameOver, 2);
        EXPECT_EQ(r->mainPlayerIdleAnimationTag, c.mainPose);
        EXPECT_EQ(r->otherPlayerIdleAnimationTag, c.otherPose);
        // The girl is blocked in all three cases, even where she never touched the ground, because
        // only the boy carries the game-over request.
        EXPECT_TRUE(dynamic_cast<State_Blocked*>(girl->currentState().get()));
        EXPECT_FALSE(boy->canChangeTo);
        EXPECT_FALSE(girl->canChangeTo);
        EXPECT_FALSE(boy->movement->enabled());
        EXPECT_EQ(boy->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(ground->ground->enabled());
        EXPECT_TRUE(ground->finish);
    }
    // Its effect alone, three times: no use counts, no chaining.
    EXPECT_EQ(ground->onBreak->timesUsed, 0);
}

TEST_F(BreakableGroundTest, EnemiesFallAndAnEmptySpecialBreakCatchesNobody) {
    engine::GameObject* o = engine::GameObject::Create("Soldier");
    o->SetTag("Enemy");
    o->AddComponent<engine::BoxCollider2D>();
    auto* enemy = o->AddComponent<EnemyController>();
    Step(1);
    // Nobody has been reported on the ground yet. The break still finishes, but the boy, who is in
    // the scene and not on it, stays free.
    ground->specialBreak();
    EXPECT_TRUE(ground->finish);
    EXPECT_TRUE(boy->canChangeTo);
    ground->Reset();
    ground->OnTriggerEnter2D(o->GetComponent<engine::Collider2D>());
    ground->Break();
    EXPECT_TRUE(dynamic_cast<AI_State_Falling*>(enemy->stateMachine->currentMachineState().get()));
    // A stander destroyed on quiet ground is dropped, and the ground quiets down.
    ground->Reset();
    // The test reports no exit for the destroyed soldier. The ground must not keep a dead stander,
    // or it would go on counting for nobody.
    engine::Destroy(o);
    Step(2);
    EXPECT_TRUE(ground->standingOn.empty());
    EXPECT_FALSE(ground->startFalling);
}

// The ground and a stander in a scene with a reference table, for the record's ids.
constexpr const char* kGroundScene = R"({"name": "ground", "objects": [
  {"id": "table-obj", "name": "Table", "components": [
    {"type": "ReferenceTable", "id": "table", "fields": {"data": [{"$ref": "ground-save"}, {"$ref": "kid-save"}]}}]},
  {"id": "kid-id", "name": "Kid", "tag": "Player", "transformId": "kid-tr", "components": [
    {"type": "BoxCollider2D", "id": "kid-box"},
    {"type": "GameObjectSave", "id": "kid-save", "fields": {"values": [{"$ref": "kid-tr"}, {"$ref": "kid-save"}]}}]},
  {"id": "ground-id", "name": "Floor", "transformId": "ground-tr", "components": [
    {"type": "BoxCollider2D", "id": "ground-box"},
    {"type": "GameplayAction", "id": "ground-act"},
    {"type": "BreakableGround", "id": "ground-bg", "fields": {"ground": {"$ref": "ground-box"}, "onBreak": {"$ref": "ground-act"}}},
    {"type": "GameObjectSave", "id": "ground-save",
     "fields": {"values": [{"$ref": "ground-tr"}, {"$ref": "ground-save"}, {"$ref": "ground-act"}, {"$ref": "ground-bg"}]}}]}]})";

TEST_F(BreakableGroundTest, RecordHoldsTheStandersAndComesBack) {
    // The scene text names its components by type, so the engine's types have to be registered
    // before it is loaded.
    engine::RegisterEngineComponents();
    LoadSceneText(kGroundScene);
    Step(1);
    // The scene's ground is called "Floor" because the fixture has already made a "Ground", and a
    // search by that name could find the wrong one.
    auto* floor = engine::GameObject::Find("Floor")->GetComponent<BreakableGround>();
    engine::GameObject* kid = engine::GameObject::Find("Kid");
    floor->OnTriggerEnter2D(kid->GetComponent<engine::Collider2D>());
    // These values are set by hand and saved with no frame in between, so no update can change
    // them before the record is compared.
    floor->startFalling = true;
    floor->multi = 0.02f;
    const std::string record = floor->ProcessSave();
    // The whole text is compared, so renaming, reordering or adding a field fails here. A stander
    // is written as its object id and transform id, and onBreak as its object id and component id.
    EXPECT_EQ(record,
              R"({"standingOnIDs":[{"t1":"kid-id","t2":"kid-tr"}],"startFalling":true,)"
              R"("onBreakID":{"t1":"ground-id","t2":"ground-act"},"set":false,"finish":false,"multi":0.02})");
    // The live state is wiped first, so that what is found after the restore can only have come
    // from the record.
    floor->standingOn.clear();
    floor->startFalling = false;
    floor->ground->SetEnabled(false);
    engine::LogCapture log;
    // This record differs from the saved one in set and multi, so leftover values cannot pass for
    // restored ones. It lists two standers, and only the kid is expected back.
    floor->RestoreFromSave(R"({"standingOnIDs":[{"t1":"kid-id","t2":"kid-tr"},)"
                           R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"kid-tr"}],"startFalling":true,)"
                           R"("onBreakID":{"t1":"ground-id","t2":"ground-act"},"set":true,"finish":false,"multi":1.8})");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RestoreFromSave: False"));
    ASSERT_EQ(floor->standingOn.size(), 1u);
    EXPECT_EQ(floor->standingOn[0].get(), kid);
    EXPECT_TRUE(floor->set);
    EXPECT_FLOAT_EQ(floor->multi, 1.8f);
    EXPECT_TRUE(floor->ground->enabled());
    floor->RestoreFromSave("");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RestoreFromSave: True"));
    EXPECT_TRUE(floor->set);
}

TEST_F(BreakableGroundTest, LoosePiecesRecordWhetherTheyWereReleased) {
    auto* look = engine::GameObject::Create("Floor look")->AddComponent<breakableGroundAnimations>();
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    // The piece starts kinematic so that a change to Dynamic later shows it was let go.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    look->explodingFloor.emplace_back(piece);
    EXPECT_EQ(look->ProcessSave(), R"({"fired":false})");
    look->Phase2();
    EXPECT_TRUE(look->fired);
    ASSERT_EQ(look->rotationDir.size(), 1u);
    // The turn may go either way and at either of two sizes, so -2, -1, 1 and 2 are all accepted.
    EXPECT_EQ(std::fabs(look->rotationDir[0]) == 1 || std::fabs(look->rotationDir[0]) == 2, true);
    // Twenty frames of 0.05 s make one second, twice the longest wait.
    Step(20, 0.05f);  // within half a second the piece drops
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(look->ProcessSave(), R"({"fired":true})");
    auto* restored = engine::GameObject::Create("Other look")->AddComponent<breakableGroundAnimations>();
    restored->explodingFloor.emplace_back(piece);
    restored->RestoreFromSave(R"({"fired":true})");
    Step(1);  // no angles of its own yet: nothing to turn, nothing out of range
    EXPECT_TRUE(restored->fired);
}

// ---- the collapsing tunnel ----

class TunnelTest : public ChildrenTest {
protected:
    // Makes a trigger section linked to the one before it through prev. Each group gets an action
    // of its own, so that Fallen can read from its use count whether it came down.
    TunelBreakSection* Section(const std::string& name, int groups, TunelBreakSection* prev) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* s = o->AddComponent<TunelBreakSection>();
        s->prev = prev;
        for (int i = 0; i < groups; ++i) {
            engine::GameObject* g = engine::GameObject::Create(name + " group");
            auto* group = g->AddComponent<FallingTunelObject>();
            group->action = g->AddComponent<GameplayAction>();
            s->toFall.emplace_back(group);
        }
        return s;
    }
    // Adds up uses and not groups, so a group brought down twice raises the sum: with three
    // groups, a 4 would give a repeat away.
    static int Fallen(const TunelBreakSection* s) {
        int n = 0;
        for (const auto& g : s->toFall) n += g->action->timesUsed;
        return n;
    }
    engine::Collider2D* girl = nullptr;
    void SetUp() override {
        ChildrenTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Girl");
        o->SetTag("Player");
        // A Player tag and a collider are enough to set off a section; this girl has no character
        // controller.
        girl = o->AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(TunnelTest, EnteringTheThirdSectionBringsTheSecondDownAtOnce) {
    engine::LogCapture log;
    TunelBreakSection* first = Section("First", 1, nullptr);
    TunelBreakSection* second = Section("Second", 3, first);
    TunelBreakSection* third = Section("Third", 2, second);
    Step(1);
    second->OnTriggerEnter2D(girl);
    EXPECT_TRUE(second->start);
    Step(8, kGroundFrame);   // 2 s counted: the first group still waits
    EXPECT_EQ(Fallen(second), 0);
    // The ninth frame drops the first group, and current moves to 1, the index of the next group
    // to fall.
    Step(1, kGroundFrame);
    EXPECT_EQ(Fallen(second), 1);
    EXPECT_EQ(second->current, 1);
    // Entering a section finishes the one behind it through prev. Only groups from current onward
    // are dropped, so the sum goes from 1 to 3 and not to 4.
    third->OnTriggerEnter2D(girl);
    EXPECT_EQ(Fallen(second), 3);  // the two still up, now; the first not again
    EXPECT_EQ(second->current, 3);
    EXPECT_TRUE(second->start);   // its planks go on
    EXPECT_TRUE(third->start);
    Step(20, kGroundFrame);
    EXPECT_EQ(Fallen(second), 3);
    // Twenty frames at nine to a group: the groups fall in frames 9 and 18, and the count starts
    // from zero after each. The two frames left over give 2 x 0.25 = 0.5 s.
    EXPECT_EQ(third->ProcessSave(), R"({"start":true,"timer":0.0,"current":2,"currentTime":0.5})");
    // A restored current is held between 0 and the number of groups, here 2, so a bad record
    // cannot index outside toFall: -4 becomes 0 and 40 becomes 2.
    third->RestoreFromSave(R"({"start":true,"timer":3,"current":-4,"currentTime":0})");
    EXPECT_EQ(third->current, 0);
    third->RestoreFromSave(R"({"start":true,"timer":3,"current":40,"currentTime":0})");
    EXPECT_EQ(third->current, 2);
    // No plank pools: said once, and the groups still come down.
    int said = 0;
    for (const auto& entry : log.entries()) said += entry.text.find("has no plank pools") != std::string::npos;
    // Two sections were entered, and two messages are expected after dozens of frames, so the
    // notice must not repeat every frame.
    EXPECT_EQ(said, 2);
}

TEST_F(TunnelTest, ASectionWithoutGroupsNeverStartsAndPlanksComeFromItsPools) {
    TunelBreakSection* empty = Section("Empty", 0, nullptr);
    empty->OnTriggerEnter2D(girl);
    EXPECT_FALSE(empty->start);

    TunelBreakSection* s = Section("Planked", 1, nullptr);
    engine::GameObject* model = engine::GameObject::Create("Plank");
    model->SetActive(false);
    model->AddComponent<GA_Move_Object>()->target = model->transform();  // carries it down
    engine::GameObject* poolObject = engine::GameObject::Create("Planks");
    // The depth of 3 differs from the section's own, so the check on z shows that a plank takes
    // its depth from the pool.
    poolObject->transform()->SetPosition({0, 0, 3});
    auto* pool = poolObject->AddComponent<Pool>();
    pool->pooledPrefab = model;
    s->deski.emplace_back(pool);
    // Restoring a started record sets the section going without any contact, and a single frame is
    // then enough for one plank.
    s->RestoreFromSave(R"({"start":true,"timer":0,"current":0,"currentTime":0.5})");
    Step(1, kGroundFrame);
    ASSERT_EQ(pool->spawnedObjects.size(), 1u);
    const engine::Vector3 at = pool->spawnedObjects[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.z, 3);
    const engine::Bounds b = s->GetComponent<engine::Collider2D>()->bounds();
    // The plank's place across the section is not fixed, so x is only held within the trigger's
    // bounds.
    EXPECT_GE(at.x, b.min().x);
    EXPECT_LE(at.x, b.max().x);
    EXPECT_LE(at.y, b.max().y + 1e-4f);  // from the ceiling, on its way down
    EXPECT_EQ(pool->spawnedObjects[0]->GetComponent<GA_Move_Object>()->timesUsed, 1);
}

}  // namespace
}  // namespace tavlin::test
