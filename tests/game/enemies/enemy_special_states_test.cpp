// The scripted and special enemy states: the play-animation state's actions, sleep and waking,
// the mirror's glint, the dance-off, the blocking zones and the aiming poses, and their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/character_states/state_dance.h"
#include "game/characters/animations.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/karabin_aim.h"
#include "game/tavlin_game.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

using Type = InteractionEventArguments::EventType;

// Guards on the soldier's own skeleton and animation table (the guard's, with a sleep).
class SpecialStatesTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    }
    // The arrest flag is static and would carry over into the next test, so it is cleared here
    // whatever a test did with it.
    void TearDown() override {
        TavlinGame::arrest = false;
        EnemyTest::TearDown();
    }

    // Loads one soldier at x and gives it three frames before handing it over; null if nothing was
    // loaded. Extra text lands inside the component list behind the last entry, so it must begin
    // with a comma. The soldier sees from 0 to 6 ahead and hears from -2 to 2. The layer Col_3 and
    // order 5 in the text are what the sleep particles are checked against.
    EnemyController* Soldier(float x, bool longGun = false, const std::string& extra = "") {
        auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": "s", "name": "Soldier", "transform": {"position": [)" +
                                   std::to_string(x) + R"(, 0, 0]}, "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/soldier", "AnimationName": "IDLE_STAND_01", "loop": true}},
            {"type": "MeshRenderer", "fields": {"sortingLayerName": "Col_3", "sortingOrder": 5}},
            {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/soldier_table"}},
            {"type": "CharacterMotor", "id": "s-motor"},
            {"type": "EnemyAnimation", "id": "s-anim"},
            {"type": "EnemySenses", "fields": {"seeingRange": {"x": 0, "y": -1, "width": 6, "height": 3},
                                               "hearingRange": {"x": -2, "y": -1, "width": 4, "height": 3},
                                               "hasLongRangeGun": )" + std::string(longGun ? "true" : "false") + R"(}},
            {"type": "EnemyController", "fields": {"animator": {"$ref": "s-anim"}, "motor": {"$ref": "s-motor"}}},
            {"type": "AI_PermanentBehaviour", "fields": {"BehaveLike": 2, "agressive": true}})" + extra + R"(]}]})");
        Step(3);
        return roots.empty() ? nullptr : roots[0]->GetComponent<EnemyController>();
    }
    // Name of the animation on track 0, or "none" when the enemy has no animator or the track is
    // empty, so a comparison fails with a readable text instead of a crash.
    static std::string Lead(const EnemyController* e) {
        const Animations* layer = e->animator.get();
        auto name = layer ? layer->GetCurrentAnimationName(0) : std::nullopt;
        return name ? std::string(*name) : std::string("none");
    }
};

TEST_F(SpecialStatesTest, TheAnimationStateRunsItsActionsOnceAtStartFirstLoopAndEnd) {
    struct Case {
        const char* what;
        const char* animation;
        bool loop;
        bool skipOnInterrupt;
        bool interrupt;  // another state replaces it half way
        int firstLoops, ends;
    };
    // The end action belongs to the close of the animation or to leaving it early. A loop left
    // running gives one first loop and no end; an interruption gives an end unless skipOnInterrupt
    // is set.
    const Case cases[] = {
        {"a single play ends", "ZASKOCZENIE_01", false, false, false, 0, 1},
        {"a loop loops but never ends by itself", "MARSZ_PATROL_01", true, false, false, 1, 0},
        {"interrupted and skipped: no end", "ZMECZENIE_01", false, true, true, 0, 0},
        {"interrupted, not skipped: the end runs", "ZMECZENIE_01", false, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case gets its own soldier and probes, so every count starts from zero.
        EnemyController* e = Soldier(0);
        ProbeAction* start = MakeProbe("Start");
        ProbeAction* loop = MakeProbe("Loop");
        ProbeAction* end = MakeProbe("End");
        // The order of the actions is start, end, first loop; the loop probe goes last although it
        // is made second.
        auto anim = std::make_shared<AI_State_Anim>(c.animation, ActionAndCaller(start, e->gameObject()),
                                                    ActionAndCaller(end, e->gameObject()),
                                                    ActionAndCaller(loop, e->gameObject()), c.loop);
        anim->skipOnInterrupt = c.skipOnInterrupt;
        e->stateMachine->SwitchState(anim);
        // No frame has passed yet: entering the state runs the start action at once.
        EXPECT_EQ(start->runs, 1) << c.what;
        Step(30);
        // The change comes after 30 frames, while the animation still plays. The 150 frames that
        // follow would show an end action that came late or ran twice.
        if (c.interrupt) e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
        Step(150);
        EXPECT_EQ(loop->runs, c.firstLoops) << c.what;
        EXPECT_EQ(end->runs, c.ends) << c.what;
        engine::DestroyNow(e->gameObject());
    }
}

TEST_F(SpecialStatesTest, AnUnknownAnimationIsReportedAndTheStartStillRuns) {
    EnemyController* e = Soldier(0);
    ProbeAction* start = MakeProbe("Start");
    std::vector<std::string> lines;
    // The handler writes into a local list by reference, so it must be removed before the list
    // goes out of scope. Pending messages are drained first; otherwise the list could be read
    // before the report has arrived.
    const int token = engine::Log::Subscribe(
        [&lines](const std::string& text, const std::string&, engine::LogType) { lines.push_back(text); });
    e->stateMachine->SwitchState(std::make_shared<AI_State_Anim>("nothing", ActionAndCaller(start, nullptr),
                                                                 ActionAndCaller(), ActionAndCaller(), false));
    engine::Log::DrainPending();
    engine::Log::Unsubscribe(token);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Cannot find the animation: nothing"), lines.end());
    // A name that can't be found skips the playing, not the actions.
    EXPECT_EQ(start->runs, 1);
}

TEST_F(SpecialStatesTest, TheShadowShowsAgainOnExitUnlessTheAnimationKeepsIt) {
    for (bool showShadow : {false, true}) {
        EnemyController* e = Soldier(0);
        engine::GameObject* shadow = engine::GameObject::Create("Shadow");
        shadow->transform()->SetParent(e->transform());
        shadow->AddComponent<ShadowComponent>();
        // Hidden beforehand, so if it is visible afterwards, leaving the state must have switched
        // it on.
        shadow->SetActive(false);
        e->stateMachine->SwitchState(std::make_shared<AI_State_Anim>("MARSZ_PATROL_01", ActionAndCaller(), ActionAndCaller(),
                                                                     ActionAndCaller(), true, showShadow));
        // No frame is needed, since the shadow is handled in the change of state itself. With the
        // flag false it is shown again; with true it stays as hidden as the test left it.
        e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
        EXPECT_EQ(shadow->activeSelf(), !showShadow) << showShadow;
        engine::DestroyNow(e->gameObject());
    }
}

// Entering switches off both the controller and its motor. The next change is asked of the state
// machine directly, so it still works while the controller is off, and leaving switches both on
// again.
TEST_F(SpecialStatesTest, TheCutsceneStopsTheEnemysOwnStepAndGivesItBack) {
    EnemyController* e = Soldier(0);
    e->stateMachine->SwitchState(std::make_shared<AI_CutsceneState>());
    EXPECT_FALSE(e->enabled());
    EXPECT_FALSE(e->motor->enabled());
    e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    EXPECT_TRUE(e->enabled());
    EXPECT_TRUE(e->motor->enabled());
}

TEST_F(SpecialStatesTest, CirclingMovesOnlyThePositionAroundThePoint) {
    EnemyController* e = Soldier(2);
    engine::GameObject* point = engine::GameObject::Create("Point");
    e->stateMachine->SwitchState(std::make_shared<AI_State_Circle_Around>(point));
    // Ninety degrees in 0.9 s is 100 degrees per second. Starting at (2, 0) with radius 2 about
    // the origin, a quarter turn ends at (0, 2). The time is rounded to whole frames, which the
    // tolerance of 0.1 allows for.
    Step(static_cast<int>(std::lround(0.9f / engine::Engine::kHeadlessFrame)));  // 0.9 s: 90 degrees
    const engine::Vector3 p = e->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.1f);
    EXPECT_NEAR(p.y, 2, 0.1f);
    // The enemy is carried round the point without being turned with it.
    EXPECT_NEAR(e->transform()->eulerAngles().z, 0, 0.01f);
}

TEST_F(SpecialStatesTest, DeathRemovesTheEnemy) {
    EnemyController* e = Soldier(0);
    // A checked reference turns false once its object is gone, where a plain pointer would be left
    // dangling.
    engine::Ref<EnemyController> ref = e;
    e->stateMachine->SwitchState(std::make_shared<AI_State_Death>());
    Step(2);
    EXPECT_FALSE(ref);
}

// The particles face the soldier as it falls asleep: offset and drift times its facing.
TEST_F(SpecialStatesTest, SleepParticlesFaceTheSleeperAndSortWithIt) {
    for (bool right : {true, false}) {
        EnemyController* e = Soldier(10);
        // The soldier starts facing right, so one flip gives the left-facing pass.
        if (!right) e->Flip();
        engine::GameObject* zzz = engine::GameObject::Create("zzz");
        // The original carries both components because the copy is checked for its drift and for
        // its sorting.
        zzz->AddComponent<engine::ParticleSystem>();
        zzz->AddComponent<engine::SpriteRenderer>();
        zzz->SetActive(false);
        auto* order = Order<AI_Behaviour_Sleep>();
        order->zzz = zzz;
        // An offset of 1 sideways puts the copy at 10 + 1 = 11 for a right-facing sleeper and at
        // 10 - 1 = 9 for a left-facing one.
        e->stateMachine->SwitchState(std::make_shared<AI_State_Sleep>(3.f, order, engine::Vector3{1, 2, 0}));
        // Stops here if no copy was made, since the lines below read through it.
        ASSERT_TRUE(order->zzz_clone) << right;
        engine::GameObject* copy = order->zzz_clone.get();
        // The copy hangs under a container, and the container under the enemy, so it moves along
        // with the sleeper.
        EXPECT_EQ(copy->transform()->parent()->gameObject()->name(), "zzzContainer");
        EXPECT_EQ(copy->transform()->parent()->parent(), e->transform());
        EXPECT_FLOAT_EQ(copy->transform()->position().x, right ? 11 : 9);
        EXPECT_FLOAT_EQ(copy->GetComponent<engine::ParticleSystem>()->velocityOverLifetime.xMultiplier, right ? 1 : -1);
        // The particles take the order and layer of the soldier's own renderer, 5 and Col_3 in the
        // scene text.
        EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 5);
        EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Col_3");
        // Changing from one sleep to another leaves the first, which must take its copy along, and
        // enters the second, which makes a new one. The frame afterwards lets the removal finish.
        e->stateMachine->SwitchState(std::make_shared<AI_State_Sleep>(3.f, order, engine::Vector3{1, 2, 0}));
        Step(1);
        std::vector<engine::ParticleSystem*> systems;
        // Inactive objects are included, so a copy that was merely hidden would be counted too.
        e->gameObject()->GetComponentsInChildren(systems, true);
        EXPECT_EQ(systems.size(), 1u) << "leaving the sleep took its particles along";
        engine::DestroyNow(e->gameObject());
    }
}

TEST_F(SpecialStatesTest, AWokenSoldierReportsWhomItSeesAndSleepsAgain) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterControler::currentlyControlling(boy);
    boy->transform()->SetPosition({3, 0, 0});
    // The long gun decides the outcome further down: it turns spotting the boy into an arrest.
    EnemyController* e = Soldier(0, true);
    auto* order = Order<AI_Behaviour_Sleep>();
    e->stateMachine->SwitchState(std::make_shared<AI_State_Sleep>(2.f, order, engine::Vector3{}));
    Step(4);
    EXPECT_EQ(Lead(e), "SPANIE_01");
    // The boy at 3 is inside the sight range of 6, so the senses work during sleep; the state just
    // doesn't react to what they see.
    ASSERT_EQ(e->senses->seenObjects.size(), 1u) << "a sleeper sees, and lets it be";
    EXPECT_EQ(CurrentName(e), "AI_State_Sleep");

    // A heard event wakes the soldier within the call, before any frame runs.
    e->senses->CallSafeInteraction(nullptr, {Type::PlayerHeard, boy->gameObject()});
    EXPECT_EQ(CurrentName(e), "AI_State_WokenUp");
    EXPECT_EQ(Lead(e), "ZASKOCZENIE_01");
    Step(60);  // the surprise (0.8 s) ends: the boy in sight is spotted, and the long gun arrests
    EXPECT_EQ(CurrentName(e), "AI_State_Arrest");

    // The arrest above leaves the flag set, and the boy would still be in sight. Both are undone
    // so that the second waking finds nobody.
    TavlinGame::arrest = false;
    boy->transform()->SetPosition({-30, 0, 0});
    auto woken = std::make_shared<AI_State_WokenUp>(2.f, order, engine::Vector3{});
    e->stateMachine->SwitchState(woken);
    // After 60 frames the soldier is still awake; after 70 more, 130 in all, the surprise and the
    // 2 seconds of waiting are over and it sleeps again.
    Step(60);
    EXPECT_EQ(CurrentName(e), "AI_State_WokenUp");
    Step(70);
    EXPECT_EQ(CurrentName(e), "AI_State_Sleep");
}

TEST_F(SpecialStatesTest, TheGlintLocksTheEnemyAndHoldsItsTimeOut) {
    EnemyController* e = Soldier(0);
    auto* next = Order<AI_Behaviour_Idle>();
    e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    // Kept as a pointer so that the end can check for the very same state object, not just one of
    // the same class.
    auto before = Current(e);
    e->StartTimeOutBehaviour(next, 5);
    Step(30);
    // The time counted so far. It has to be the same after the glint, so a restart of the count
    // would show.
    const float counted = e->tm;
    auto glinted = std::make_shared<AI_State_Glinted>(before);
    e->stateMachine->SwitchState(glinted);
    // The time-out is held while the glint lasts.
    EXPECT_FALSE(e->useTmCoroutine);
    glinted->StartGlintAnimation();  // the soldier has no blinded animation: nothing to show
    e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    // The request for an idle is refused and the glint stays current.
    EXPECT_EQ(Current(e), glinted) << "only the glint's end may end it";
    // The end event gives back three things: the state from before, the running time-out with its
    // next order, and the time already counted.
    e->senses->CallSafeInteraction(nullptr, {Type::GlintedEnd, nullptr});
    EXPECT_EQ(Current(e), before);
    EXPECT_TRUE(e->useTmCoroutine);
    EXPECT_EQ(e->timeOutBehave.get(), next);
    // No frame runs between the glint and this line, so the two times can be compared exactly.
    EXPECT_FLOAT_EQ(e->tm, counted);
}

TEST_F(SpecialStatesTest, ARestoredGlintHandsBackItsKeptStateAtItsFirstStep) {
    struct Case {
        const char* record;
        const char* expected;
    };
    // A known name with an empty save gives that state with its start values. An empty record, or
    // a name the registry doesn't know, leaves nothing to hand back, and the enemy goes idle.
    const Case cases[] = {
        {R"({"currentMachineStateName":"AI_State_Flipping","currentMachineStateSave":""})", "AI_State_Flipping"},
        {"", "AI_State_Idle"},
        {R"({"currentMachineStateName":"Nope","currentMachineStateSave":""})", "AI_State_Idle"},
    };
    for (const Case& c : cases) {
        EnemyController* e = Soldier(0);
        auto glinted = DeserializeState<EnemyController>("AI_State_Glinted", c.record);
        e->stateMachine->ForceState(glinted);
        // The state is handed back during a step, not while the record is read.
        Step(2);
        EXPECT_EQ(CurrentName(e), c.expected) << c.record;
        engine::DestroyNow(e->gameObject());
    }
}

TEST_F(SpecialStatesTest, TheDanceTurnsToTheChildAndOnlyARedChildDances) {
    for (bool red : {false, true}) {
        CharacterControler* girl = Walker("Girl", CharacterType::girl, true);
        // The soldier faces right at 0 and the girl stands at -3, so it has to turn left. It does
        // so in both passes, before her colour matters.
        girl->transform()->SetPosition({-3, 0, 0});
        girl->myState.isRed = red;
        Step(2);
        EnemyController* e = Soldier(0);
        e->stateMachine->SetPermanentState(nullptr);  // no soldier's reactions to the girl in sight
        auto dancer = std::make_shared<AI_PermaState_Dancer>();
        auto before = std::make_shared<AI_State_Idle>();
        e->stateMachine->SwitchState(before);
        auto dance = std::make_shared<AI_State_Dance>(dancer, girl, before);
        e->stateMachine->SwitchState(dance);
        EXPECT_FALSE(e->isGoingRight()) << red;
        if (!red) {
            // For a girl who isn't red, entering the dance already changes back to the earlier
            // state, without a frame in between.
            EXPECT_EQ(Current(e), before);
        } else {
            // The dance also puts the girl into her own state, so two state machines take part.
            auto* minigame = dynamic_cast<State_Dance*>(girl->stateMachine->currentMachineState().get());
            ASSERT_NE(minigame, nullptr);
            // Her state holds the soldier's dance weakly and has to lock it before use; it doesn't
            // keep the dance alive by itself.
            EXPECT_EQ(minigame->danceState.lock(), dance);
            Step(3);
            EXPECT_EQ(Current(e), dance);
            // Nothing ends the dance during the three frames above; it takes this call, and the
            // earlier state is back within two frames.
            dance->Finish();
            Step(2);
            EXPECT_EQ(Current(e), before);
            EXPECT_TRUE(dancer->alreadyDanced);
        }
        // Both are removed at once, so the next pass doesn't find a second girl or soldier in the
        // same place.
        engine::DestroyNow(e->gameObject());
        engine::DestroyNow(girl->gameObject());
    }
}

TEST_F(SpecialStatesTest, ADanceRestoredWithoutItsChildGoesIdle) {
    EnemyController* e = Soldier(0);
    // An empty record names no child and no earlier state, so the first step falls back to idle.
    e->stateMachine->ForceState(DeserializeState<EnemyController>("AI_State_Dance", ""));
    Step(1);
    EXPECT_EQ(CurrentName(e), "AI_State_Idle");
}

TEST_F(SpecialStatesTest, BlockZonesAreMadeOnceAndTheItemZoneIsForgottenOnExit) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterControler::boy = boy;
    EnemyController* e = Soldier(0);
    e->Flip();  // facing left: the zones lie to the left
    auto* order = Order<AI_Behaviour_Block>();
    e->stateMachine->SwitchState(std::make_shared<AI_State_Block>(nullptr, nullptr, nullptr, order));
    // Enters a second block on top of the first. The zones must be found and used again, or there
    // would be six children instead of three.
    e->stateMachine->ForceState(std::make_shared<AI_State_Block>(nullptr, nullptr, nullptr, order));
    struct Zone {
        const char* name;
        const char* tag;
        engine::Vector2 size, offset;
    };
    // Offsets are for a guard facing left, each zone centred on its offset. The blocker reaches
    // from -3.5 to -0.5, the box from -11 to -3 and the item box from -7 to -3.
    const Zone zones[] = {{"State_Block_Blocker", "Block", {3, 3}, {-2, 0}},
                          {"State_Block_Box", "Untagged", {8, 3}, {-7, 0}},
                          {"State_Block_ItemBox", "ItemZone", {4, 3}, {-5, 0}}};
    Step(1);
    ASSERT_EQ(e->transform()->childCount(), 3) << "entered twice, one set";
    for (const Zone& z : zones) {
        engine::GameObject* go = nullptr;
        // Looks the zone up by name, so the order in which the children were made doesn't matter.
        for (int i = 0; i < e->transform()->childCount(); ++i)
            if (e->transform()->GetChild(i)->gameObject()->name() == z.name) go = e->transform()->GetChild(i)->gameObject();
        ASSERT_NE(go, nullptr) << z.name;
        EXPECT_TRUE(go->CompareTag(z.tag)) << z.name;
        // The zones take over the enemy's layer.
        EXPECT_EQ(go->layer(), e->gameObject()->layer());
        auto* box = go->GetComponent<engine::BoxCollider2D>();
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(box->size().x, z.size.x) << z.name;
        EXPECT_EQ(box->offset().x, z.offset.x) << z.name;
    }
    // Set by hand as if the boy stood in the item zone. Leaving the block has to undo both,
    // because the zone he refers to is about to vanish.
    boy->nearbyObjects.currentEnemyItemMenader = e;
    boy->myState.isNearItemZone = true;
    e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    // The check for remaining children comes after a frame, so the removal has time to take
    // effect.
    Step(1);
    EXPECT_EQ(e->transform()->childCount(), 0);
    EXPECT_FALSE(boy->nearbyObjects.currentEnemyItemMenader);
    EXPECT_FALSE(boy->myState.isNearItemZone);
}

TEST_F(SpecialStatesTest, TheAimPoseChangesOnlyBeyondThirtyDegrees) {
    EnemyController* e = Soldier(0);
    auto* aim = e->gameObject()->AddComponent<KarabinAim>();
    auto state = std::make_shared<AI_State_Aim>();
    e->stateMachine->SwitchState(state);
    EXPECT_TRUE(aim->active);
    struct Step_ {
        float hg;
        int pose;
    };
    // The order matters, because exactly 30 on either side keeps the pose held before. Coming from
    // 0, -30 stays at 0; -30.5 gives pose 1, and -30 then stays at 1. On the other side 30.5 gives
    // pose 2, 30 keeps it, and 29.9 returns to 0.
    const Step_ steps[] = {{-30, 0}, {-30.5f, 1}, {-30, 1}, {0, 0}, {30, 0}, {30.5f, 2}, {30, 2}, {29.9f, 0}};
    for (const Step_& s : steps) {
        aim->hg = s.hg;
        // Run directly, with no frame between, so the angle set above is the one used.
        state->ExecuteState(*e);
        EXPECT_EQ(state->i, s.pose) << s.hg;
    }
    e->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    // Leaving the aim switches the rifle aim off again.
    EXPECT_FALSE(aim->active);
}

// The soldier's scene has no rifle aim, so the state must get through its entry and its steps
// without one, staying at pose 0.
TEST_F(SpecialStatesTest, WithoutARifleAimTheAimKeepsThePoseAhead) {
    EnemyController* e = Soldier(0);
    auto state = std::make_shared<AI_State_Aim>();
    e->stateMachine->SwitchState(state);
    Step(5);
    EXPECT_EQ(state->i, 0);
}

// ---- records ----

constexpr const char* kSpecialNone = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";

// Fills in the empty reference for every "@". An action with its caller takes two of them, so
// {"t1":@,"t2":@} becomes a pair of such references nested one level deeper.
std::string SpecialWithNone(std::string text) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, kSpecialNone);
    return text;
}

TEST_F(SpecialStatesTest, RecordsAreWrittenByteForByteAndReadBack) {
    // The idle's record as it looks inside another record. The backslashes are real characters
    // here, because a nested record is stored as a string.
    const std::string idle = R"({\"idleList\":[],\"turnedRight\":false,\"doNoAnims\":false,\"playInSeq\":false})";
    struct Case {
        const char* name;
        std::function<StatePtr<EnemyController>()> make;
        std::string text;  // "@" stands for the empty reference
    };
    const Case cases[] = {
        {"AI_State_Sleep", [] { return std::make_shared<AI_State_Sleep>(4.f, nullptr, engine::Vector3{0.5f, 2, 0}); },
         R"({"timeToSleepAgain":4.0,"zzz":@,"offset":{"x":0.5,"y":2.0,"z":0.0}})"},
        {"AI_State_WokenUp", [] { return std::make_shared<AI_State_WokenUp>(1.5f, nullptr, engine::Vector3{}); },
         R"({"timeToSleepAgain":1.5,"zzz":@,"offset":{"x":0.0,"y":0.0,"z":0.0}})"},
        {"AI_State_Glinted", [] { return std::make_shared<AI_State_Glinted>(std::make_shared<AI_State_Idle>()); },
         R"({"currentMachineStateName":"AI_State_Idle","currentMachineStateSave":")" + idle + R"("})"},
        {"AI_State_Dance", [] { return std::make_shared<AI_State_Dance>(nullptr, nullptr, std::make_shared<AI_State_Idle>()); },
         R"({"target":@,"lastStateName":"AI_State_Idle","lastStateSave":")" + idle + R"("})"},
        {"AI_State_Block", [] { return std::make_shared<AI_State_Block>(nullptr, nullptr, nullptr, nullptr); },
         R"({"toGet":@,"beha":@})"},
        {"AI_State_Bribe", [] { return std::make_shared<AI_State_Bribe>(nullptr, nullptr, nullptr, nullptr); },
         R"({"toGet":@,"beha":@})"},
        {"AI_State_Anim",
         [] {
             // The state is built and written but not entered, so the name needn't match an
             // animation of any skeleton.
             auto a = std::make_shared<AI_State_Anim>("guard_walk", ActionAndCaller(), ActionAndCaller(), ActionAndCaller(),
                                                      true, false, true, std::vector<std::string>{"walk"}, true);
             // Unequal values would show if the two axes were swapped.
             a->rootMotionScale = {0.5f, 1};
             return a;
         },
         R"({"animationName":"guard_walk","onStart":{"t1":@,"t2":@},"onEnd":{"t1":@,"t2":@},"onFirstLoop":{"t1":@,"t2":@},)"
         R"("enemyAnim":@,"returnToLastAfterTime":false,"blockForHowLong":0.0,"useCustomTags":true,"customTags":["walk"],)"
         R"("onHip":false,"showShadow":true,"loop":true,"killRootMotionY":false,"rootMotionScale":{"x":0.5,"y":1.0}})"},
        {"AI_State_Circle_Around", [] { return std::make_shared<AI_State_Circle_Around>(nullptr); }, "@"},
        {"AI_State_Aim", [] { return std::make_shared<AI_State_Aim>(); }, ""},
        {"AI_CutsceneState", [] { return std::make_shared<AI_CutsceneState>(); }, ""},
        {"AI_State_Falling", [] { return std::make_shared<AI_State_Falling>(); }, ""},
        {"AI_State_Death", [] { return std::make_shared<AI_State_Death>(); }, ""},
    };
    // Checks the name, the text and then the text of the state read back. The circling state's
    // record is a bare reference with no key around it. Some others, such as the aim and the
    // death, write nothing at all, and the registry must still build them from the name and an
    // empty text.
    for (const Case& c : cases) {
        const std::string expected = SpecialWithNone(c.text);
        // The state is a temporary that lives until the end of this statement, long enough to be
        // written. The restored state below comes from the text alone.
        SerializedState s = SerializeState<EnemyController>(c.make().get());
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.json, expected) << c.name;
        auto back = DeserializeState<EnemyController>(s.name, s.json);
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_EQ(SerializeState<EnemyController>(back.get()).json, expected) << c.name << " read back";
    }
}

}  // namespace
}  // namespace tavlin::test
