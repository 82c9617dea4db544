// How guards react to what they sense: the reaction tables of the persistent states, the one
// handler an enemy keeps, and the arrest that ends an attempt.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/character_states/child_state.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "game/enemies/senses_alert.h"
#include "game/enemies/stealth_states_key.h"
#include "game/save/save_record.h"
#include "game/tavlin_game.h"
#include "game/achievements/achievement_counters.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

using Type = InteractionEventArguments::EventType;
using Kind = AI_PermanentBehaviour::BehaveType;

// Gives each test flat ground, a controlled girl, a boy and a counter of sightings. The children
// wait far to the left, at -30 and -32, while guards stand at 10 or beyond, so nothing is sensed
// until a test places a child. Most tests then send an event or switch a state by hand and read
// the result at once.
class GuardReactionTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
        girl = Walker("Girl", CharacterType::girl, true);
        boy = Walker("Boy", CharacterType::boy);
        girl->transform()->SetPosition({-30, 1, 0});
        boy->transform()->SetPosition({-32, 1, 0});
        counter = engine::GameObject::Create("Counter")->AddComponent<ClearRunAchievementCounter>();
        Step(3);
        CharacterControler::currentlyControlling(girl);
    }
    // The arrest flag is static and outlives the scene. Left set, it would make the arrests of the
    // next test only turn the guard.
    void TearDown() override {
        TavlinGame::arrest = false;
        EnemyTest::TearDown();
    }

    // A guard of this kind at x; its persistent state is installed by its first run.
    EnemyController* Kinded(Kind kind, bool aggressive, float x = 0, bool facingRight = true,
                            const std::string& name = "Guard") {
        EnemyController* g = Guard(x, facingRight, name);
        auto* p = g->gameObject()->AddComponent<AI_PermanentBehaviour>();
        // The kind has to be set before the first step, because the persistent state installed
        // then is chosen by it; a later change of kind takes effect through StartBehaviour.
        p->BehaveLike = kind;
        p->agressive = aggressive;
        Step(2);
        return g;
    }
    // Goes straight to the senses' handlers, so the reaction has run when this returns and no step
    // or real sighting is needed. The sender may be null.
    static void Send(EnemyController* g, Type type, engine::GameObject* target, engine::Object* sender = nullptr) {
        g->senses->CallSafeInteraction(sender, {type, target});
    }
    // Puts a child at standing height on the guards' line. Its speed and state are left alone.
    static void Place(CharacterControler* c, float x) { c->transform()->SetPosition({x, 1, 0}); }

    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
    ClearRunAchievementCounter* counter = nullptr;
};

// Sleep and idle are built with arguments: the idle faces right, like the guards in the table.
// Other names come from the registry with nothing set, which is enough for reactions that look
// only at the kind of state.
StatePtr<EnemyController> StealthStateNamed(const std::string& name) {
    if (name == "AI_State_Sleep") return std::make_shared<AI_State_Sleep>(4.f, nullptr, engine::Vector3{});
    if (name == "AI_State_Idle") return std::make_shared<AI_State_Idle>(std::vector<ListOfStrings>{}, true);
    return StatePtr<EnemyController>(StateRegistry<EnemyController>::Create(name));
}

// One row of the reaction table: a guard of this kind in the state named by current gets the event
// while the boy stands childX units from it, negative being to its left. Expected names the state
// right after the event, and mistakes is how many sightings the counter must have added. A
// policeman with the boy at 0.5 arrests, for example, but chases him at 5.
struct ReactionCase {
    const char* what;
    Kind kind;
    bool aggressive;
    bool onlyRed;
    Type event;
    const char* current;
    float childX;
    const char* expected;
    int mistakes;
};

TEST_F(GuardReactionTest, ReactionTablesSwitchByEventStateAndKind) {
    const std::vector<ReactionCase> cases{
        {"far sighting chases", Kind::Policeman, true, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Chase", 1},
        {"close sighting arrests", Kind::Policeman, true, false, Type::PlayerSpotted, "AI_State_Idle", 0.5f, "AI_State_Arrest", 1},
        {"a rifle arrests far", Kind::Soldier, true, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Arrest", 1},
        {"deep soldier as soldier", Kind::DeepSoldier, true, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Arrest", 1},
        {"not aggressive", Kind::Policeman, false, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Idle", 0},
        {"only red, child not red", Kind::Policeman, true, true, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Idle", 0},
        {"sighting while chasing", Kind::Policeman, true, false, Type::PlayerSpotted, "AI_State_Chase", 5, "AI_State_Chase", 0},
        {"sighting while asleep", Kind::Policeman, true, false, Type::PlayerSpotted, "AI_State_Sleep", 5, "AI_State_Sleep", 0},
        {"sighting while blinded", Kind::Policeman, true, false, Type::PlayerSpotted, "AI_State_Glinted", 5, "AI_State_Glinted", 0},
        {"hearing searches", Kind::Policeman, true, false, Type::PlayerHeard, "AI_State_Idle", -3, "AI_State_Search", 0},
        {"a rifle arrests on hearing", Kind::Soldier, true, false, Type::PlayerHeard, "AI_State_Idle", -3, "AI_State_Arrest", 0},
        {"hearing wakes any sleeper", Kind::Policeman, false, false, Type::PlayerHeard, "AI_State_Sleep", -3, "AI_State_WokenUp", 0},
        {"hearing while chasing", Kind::Policeman, true, false, Type::PlayerHeard, "AI_State_Chase", -3, "AI_State_Chase", 0},
        {"a heard item searches", Kind::Policeman, false, false, Type::ItemHeard, "AI_State_Idle", 5, "AI_State_Search", 0},
        {"a heard item while chasing", Kind::Policeman, true, false, Type::ItemHeard, "AI_State_Chase", 5, "AI_State_Chase", 0},
        {"a glint blinds", Kind::Policeman, false, false, Type::Glinted, "AI_State_Idle", 5, "AI_State_Glinted", 0},
        {"a glint's end unblinds", Kind::Policeman, true, false, Type::GlintedEnd, "AI_State_Glinted", 5, "AI_State_Idle", 0},
        {"a glint's end elsewhere", Kind::Policeman, true, false, Type::GlintedEnd, "AI_State_Idle", 5, "AI_State_Idle", 0},
        {"a stone on the awake", Kind::Policeman, true, false, Type::StoneHit, "AI_State_Idle", 5, "AI_State_Idle", 0},
        {"a stone wakes", Kind::Policeman, true, false, Type::StoneHit, "AI_State_Sleep", 5, "AI_State_WokenUp", 0},
        {"civilian never chases", Kind::Civilian, true, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Idle", 0},
        {"civilian is blinded", Kind::Civilian, true, false, Type::Glinted, "AI_State_Idle", 5, "AI_State_Glinted", 0},
        {"drone arrests", Kind::Drone, true, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Arrest", 1},
        {"calm drone counts only", Kind::Drone, false, false, Type::PlayerSpotted, "AI_State_Idle", 5, "AI_State_Idle", 1},
        {"drone ignores sound", Kind::Drone, true, false, Type::PlayerHeard, "AI_State_Idle", 5, "AI_State_Idle", 0},
    };
    int n = 0;
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier guards stay in the scene, so each row moves 40 further right: 40, 80 and so on.
        // No childX is larger than 5, so a boy placed for one guard stays far from the others.
        EnemyController* g = Kinded(c.kind, c.aggressive, 40.f * ++n, true, std::string("Guard ") + c.what);
        // Set after the persistent state was installed, so the reaction must read the flag from
        // the behaviour when the event comes and not from a copy taken earlier.
        g->permanentBehaviour->reactOnlyToRed = c.onlyRed;
        // A blinded state needs a state to go back to. The row where the glint ends expects
        // AI_State_Idle because of this one.
        StatePtr<EnemyController> held = std::make_shared<AI_State_Idle>();
        StatePtr<EnemyController> current = c.current == std::string("AI_State_Glinted")
                                                ? std::make_shared<AI_State_Glinted>(held)
                                                : StealthStateNamed(c.current);
        g->stateMachine->SwitchState(current);
        const float x = g->transform()->position().x;
        Place(boy, x + c.childX);
        // An earlier row may have made an arrest, and with the flag still set a new one would not
        // run in full. The counter is cleared too, so mistakes counts this row alone.
        TavlinGame::arrest = false;
        counter->Reset();
        Send(g, c.event, boy->gameObject());
        EXPECT_EQ(CurrentName(g), c.expected);
        // The count follows sightings, not arrests: a calm drone adds one while staying idle, and
        // a soldier that arrests on hearing adds none.
        EXPECT_EQ(counter->cumulativeSpotted, c.mistakes);
        // The boy goes back to his waiting place before the next guard is made, since making one
        // runs two frames in which he could be sensed.
        Place(boy, -32);
    }
}

TEST_F(GuardReactionTest, HearingTurnsTheGuardTowardTheChild) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10, true);
    Place(boy, 7);
    // The boy is at 7 and the guard at 10 faces right, so the sound comes from behind and the
    // guard has to turn left.
    Send(g, Type::PlayerHeard, boy->gameObject());
    EXPECT_FALSE(g->isGoingRight());
    auto* search = CurrentAs<AI_State_Search>(g);
    ASSERT_NE(search, nullptr);
    // The search remembers where the guard stood when it heard the sound, which is 10 and not the
    // boy's 7.
    EXPECT_FLOAT_EQ(search->chaseStartPoint, 10);
}

TEST_F(GuardReactionTest, RestartingTheBehaviourReplacesTheHandler) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    // This count already includes the handler of the installed persistent state, so an equal count
    // after the restart means that one handler left as the new one came.
    const size_t before = g->senses->OnSensesInteraction.size();
    // Holding the old state keeps it alive past its replacement, so it can still be asked whether
    // it listens.
    StatePtr<EnemyController> first = g->stateMachine->persistentState();
    ASSERT_NE(dynamic_cast<AI_PermaState_Soldier*>(first.get()), nullptr);
    g->permanentBehaviour->StartBehaviour(g);
    EXPECT_EQ(g->senses->OnSensesInteraction.size(), before);
    EXPECT_NE(g->stateMachine->persistentState(), first);
    EXPECT_FALSE(dynamic_cast<AI_PermaState*>(first.get())->listening());

    // Entering the same state again does not listen twice.
    StatePtr<EnemyController> now = g->stateMachine->persistentState();
    now->EnterState(*g);
    EXPECT_EQ(g->senses->OnSensesInteraction.size(), before);

    // None keeps what is installed.
    g->permanentBehaviour->BehaveLike = Kind::None;
    g->permanentBehaviour->StartBehaviour(g);
    EXPECT_EQ(g->stateMachine->persistentState(), now);

    // Kinds set or clear the long gun.
    g->permanentBehaviour->BehaveLike = Kind::Soldier;
    g->permanentBehaviour->StartBehaviour(g);
    EXPECT_TRUE(g->senses->hasLongRangeGun);
    // Started right after the soldier, this kind must clear the long gun actively; leaving the
    // flag alone would keep it true.
    g->permanentBehaviour->BehaveLike = Kind::DeepPoliceman;
    g->permanentBehaviour->StartBehaviour(g);
    EXPECT_FALSE(g->senses->hasLongRangeGun);
}

TEST_F(GuardReactionTest, PermanentBehaviourRecordsAndRestarts) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    AI_PermanentBehaviour* p = g->permanentBehaviour.get();
    p->canBeTired = true;
    p->timeToTire = 2.5f;
    EXPECT_EQ(p->ProcessSave(),
              R"({"BehaveLike":1,"agressive":true,"reactOnlyToRed":false,"canBeTired":true,"timeToTire":2.5})");
    StatePtr<EnemyController> before = g->stateMachine->persistentState();
    // BehaveLike is stored as a number, 1 for the policeman and 2 for the soldier. Each value
    // differs from the current one, so a field that was not read would keep its old value.
    p->RestoreFromSave(R"({"BehaveLike":2,"agressive":false,"reactOnlyToRed":true,"canBeTired":false,"timeToTire":0.1})");
    EXPECT_EQ(p->BehaveLike, Kind::Soldier);
    EXPECT_FALSE(p->agressive);
    EXPECT_TRUE(p->reactOnlyToRed);
    EXPECT_FLOAT_EQ(p->timeToTire, 0.1f);
    // Restoring also restarts the behaviour: the new persistent state and the soldier's long gun
    // are there without a step.
    EXPECT_NE(g->stateMachine->persistentState(), before);
    EXPECT_TRUE(g->senses->hasLongRangeGun);

    // A damaged record changes nothing.
    p->RestoreFromSave(R"({"BehaveLike":"x"})");
    EXPECT_EQ(p->BehaveLike, Kind::Soldier);

    // The persistent state's record is the behaviour's reference (empty with no reference table).
    auto* perma = dynamic_cast<AI_PermaState*>(g->stateMachine->persistentState().get());
    ASSERT_NE(perma, nullptr);
    std::string empty;
    RecordTextWriter::Value(empty, StringTouple::Empty);
    EXPECT_EQ(perma->ProcessSave(), empty);
    // Built with a real behaviour, so the null afterwards shows that the record's empty reference
    // replaces the one from the constructor.
    AI_PermaState_Soldier restored(p);
    restored.RestoreFromSave(empty);
    EXPECT_EQ(restored.permaBehaviour.get(), nullptr);
}

TEST_F(GuardReactionTest, TwoGuardsInOneFrameArrestOnce) {
    EnemyController* a = Kinded(Kind::Policeman, true, 10, true, "A");
    EnemyController* b = Kinded(Kind::Policeman, true, 13, true, "B");
    Place(boy, 11);
    // The boy at 11 stands between the guards at 10 and 13, and both switch with no step between,
    // as in one frame. The first sets the flag, ends the attempt and locks both children; the
    // second finds the flag set.
    a->stateMachine->SwitchState(std::make_shared<AI_State_Arrest>(boy));
    b->stateMachine->SwitchState(std::make_shared<AI_State_Arrest>(boy));
    EXPECT_TRUE(TavlinGame::arrest);
    EXPECT_NE(dynamic_cast<State_ResponsibleForGameEnd*>(boy->stateMachine->currentMachineState().get()), nullptr);
    EXPECT_FALSE(boy->canChangeTo);
    EXPECT_FALSE(girl->canChangeTo);
    EXPECT_TRUE(a->isGoingRight());
    EXPECT_FALSE(b->isGoingRight());  // turned to the child though it only animates
    EXPECT_EQ(CurrentName(b), "AI_State_Arrest");
}

TEST_F(GuardReactionTest, FlagAlreadySetOnlyTurnsTheGuard) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10, true);
    Place(boy, 8);
    // With the flag set by hand, no guard has made the arrest. The child must keep its state and
    // stay selectable, while the guard at 10 still turns left to the boy at 8.
    TavlinGame::arrest = true;
    StatePtr<CharacterControler> before = boy->stateMachine->currentMachineState();
    g->stateMachine->SwitchState(std::make_shared<AI_State_Arrest>(boy));
    EXPECT_EQ(boy->stateMachine->currentMachineState(), before);
    EXPECT_TRUE(boy->canChangeTo);
    EXPECT_FALSE(g->isGoingRight());
}

TEST_F(GuardReactionTest, AnImmuneChildOrPartnerSendsTheGuardBack) {
    for (bool partner : {false, true}) {
        SCOPED_TRACE(partner ? "partner" : "child");
        EnemyController* g = Kinded(Kind::Policeman, true, partner ? 60 : 10, true);
        Place(boy, g->transform()->position().x + 1);
        if (partner) {
            // As the lead of a pair the boy has the girl as partner, so her immunity alone must
            // protect him.
            boy->myState.roleInPair = CharacterState::Role::Lead;
            girl->arrestImmune = true;
        } else {
            boy->arrestImmune = true;
        }
        auto probe = std::make_shared<ProbeEnemyState>();
        g->stateMachine->SwitchState(probe);
        g->stateMachine->SwitchState(std::make_shared<AI_State_Arrest>(boy));
        EXPECT_EQ(Current(g), probe);
        // The first entry is the switch to the probe, the second the return to it from the refused
        // arrest. A count of 1 would mean that the arrest was never entered.
        EXPECT_EQ(probe->enters, 2);
        EXPECT_FALSE(TavlinGame::arrest);
        EXPECT_TRUE(boy->canChangeTo);
        // Both immunities and the role are undone, so the second pass depends on the partner
        // alone.
        boy->arrestImmune = girl->arrestImmune = false;
        boy->myState.roleInPair = CharacterState::Role::Alone;
    }
}

TEST_F(GuardReactionTest, ARestoredArrestHandsOnToAnIdle) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    StatePtr<EnemyController> arrest(StateRegistry<EnemyController>::Create("AI_State_Arrest"));
    // An arrest writes an empty record, so a restored one knows no child. Its first step has to
    // give an idle and must not set the arrest flag.
    dynamic_cast<ISaveState*>(arrest.get())->RestoreFromSave("");
    EXPECT_EQ(dynamic_cast<ISaveState*>(arrest.get())->ProcessSave(), "");
    g->stateMachine->ForceState(arrest);
    Step(1);
    EXPECT_EQ(CurrentName(g), "AI_State_Idle");
    EXPECT_FALSE(TavlinGame::arrest);
}

TEST_F(GuardReactionTest, TheRunBeginsAfterTheSurpriseOrAtOnce) {
    for (bool surprise : {true, false}) {
        SCOPED_TRACE(surprise ? "surprised" : "straight");
        EnemyController* g = Kinded(Kind::Policeman, true, surprise ? 10 : 60);
        Place(boy, g->transform()->position().x + 6);
        auto chase = std::make_shared<AI_State_Chase>(boy, surprise, nullptr, 0.f);
        g->stateMachine->SwitchState(chase);
        float waited = 0;
        // The loop waits for the run to begin, for five seconds at most. Without surprise it has
        // begun when the switch returns, so the body never runs and the time waited is exactly
        // zero.
        while (!chase->good && waited < 5) {
            Step(1);
            waited += engine::Engine::kHeadlessFrame;
        }
        if (surprise)
            EXPECT_NEAR(waited, AI_State_Chase::kSurpriseLimit, 2 * engine::Engine::kHeadlessFrame);
        else
            EXPECT_EQ(waited, 0);
    }
}

TEST_F(GuardReactionTest, AChaseTiresOnlyWhileTheChildRunsAwayFasterAndGoesBackTwoSecondsLater) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    Place(boy, 16);
    auto chase = std::make_shared<AI_State_Chase>(boy, false, nullptr, 10.f);
    g->stateMachine->SwitchState(chase);
    // Tiring is switched on by hand with a limit of one second, and the run is marked as begun so
    // that no surprise delays the clock.
    chase->checkTire = true;
    chase->timeToTire = 1;
    chase->good = true;
    const float dt = engine::Time::deltaTime();
    // Sets both speeds and the sight before each call and runs the chase directly. No frame passes
    // between calls, so the six units between guard and boy stay the same and only the speeds
    // decide.
    auto stepWith = [&](float mine, float theirs) {
        g->motor->SetCurrentSpeed(mine);
        boy->movement->SetCurrentSpeed(theirs);
        chase->objectVisiable = true;
        return chase->ExecuteState(*g);
    };
    // The boy runs the guard's way at 2 against its 1, the one case in which the clock runs.
    stepWith(1, 2);
    ASSERT_GT(chase->timePassed, 0);
    struct Case {
        const char* what;
        float mine, theirs;
    };
    for (Case c : {Case{"the other way", 1, -2}, Case{"slower", 2, 1}}) {
        // Runs the clock up first, so that the zero after the next call can only come from a
        // reset.
        stepWith(1, 2);
        EXPECT_EQ(stepWith(c.mine, c.theirs), nullptr) << c.what;
        EXPECT_EQ(chase->timePassed, 0) << c.what;
    }
    // The last case above left the clock at zero. With frames of 1/30 s the limit of one second
    // takes about 30 calls, and the cap of 100 ends the loop if the guard never tires.
    int steps = 0;
    StatePtr<EnemyController> next;
    while (!(next = stepWith(1, 2)) && steps < 100) ++steps;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(StateRegistry<EnemyController>::NameOf(*next), "AI_State_Tire");
    EXPECT_NEAR(steps * dt, chase->timeToTire, 2 * dt);
    // Tired, the guard stands two seconds and then goes back (the boy gone, so nothing
    // starts a new chase).
    Place(boy, -30);
    // Sight is emptied as well as the boy moved away, since a child still listed as seen could
    // draw the tired guard into another chase.
    g->senses->seenObjects.clear();
    g->stateMachine->SwitchState(next);
    float tired = 0;
    while (CurrentName(g) == "AI_State_Tire" && tired < 5) {
        Step(1);
        tired += engine::Engine::kHeadlessFrame;
    }
    EXPECT_EQ(CurrentName(g), "AI_State_GoBackToPoint");
    EXPECT_NEAR(tired, 2, 2 * engine::Engine::kHeadlessFrame);
}

TEST_F(GuardReactionTest, TheChaseTakesTheNearerChildInSight) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    Place(boy, 16);
    Place(girl, 13);
    auto chase = std::make_shared<AI_State_Chase>(boy, false, nullptr, 10.f);
    g->stateMachine->SwitchState(chase);
    // Sight is set by hand and the chase run directly, with no step between. From the guard at 10
    // the girl at 13 is 3 away and the boy at 16 is 6, so the chase changes to her.
    g->senses->seenObjects = {boy, girl};
    chase->ExecuteState(*g);
    EXPECT_EQ(chase->chased.get(), girl);
    // The chased one out of sight: the other in sight takes over however far.
    Place(boy, 11);
    Place(girl, 16);
    chase->objectVisiable = false;
    chase->ExecuteState(*g);
    EXPECT_EQ(chase->chased.get(), boy);
}

// With no turns the guard looks for 2.5 s and need not turn; with two turns it looks for 9.5 s in
// all and turns at least once. Afterwards it goes back.
TEST_F(GuardReactionTest, SearchLooksAndTurnsByItsTurns) {
    struct Case {
        int turns;
        float looking;
        int flips;
    };
    for (const Case& c : {Case{0, 2.5f, 0}, Case{2, 9.5f, 1}}) {
        SCOPED_TRACE(c.turns);
        EnemyController* g = Kinded(Kind::Policeman, true, c.turns ? 60 : 10);
        // The number of turns is set on the senses before the search is made, so that the search
        // can take it from there.
        g->senses->turnsNormal = c.turns;
        // The start is the guard's own x, so it has no long way back once the search is over.
        auto search = std::make_shared<AI_State_Search>(nullptr, nullptr, g->transform()->position().x);
        g->stateMachine->SwitchState(search);
        EXPECT_FALSE(search->canChangeFrom);
        float looking = 0, t = 0;
        int flips = 0;
        bool right = g->isGoingRight();
        while (Current(g) == search && t < 60) {
            const float before = search->currentTime;
            const int turned = search->turnCount;
            Step(1);
            t += engine::Engine::kHeadlessFrame;
            // Adds only the time by which the search's clock moved forward. The frame in which a
            // turn is counted is left out, and so are frames in which the clock stood still or
            // fell back, hence the tolerance of three frames.
            if (search->currentTime > before && search->turnCount == turned)
                looking += search->currentTime - before;
            if (g->isGoingRight() != right) {
                ++flips;
                right = g->isGoingRight();
            }
        }
        EXPECT_EQ(CurrentName(g), "AI_State_GoBackToPoint");
        EXPECT_NEAR(looking, c.looking, 3 * engine::Engine::kHeadlessFrame);
        EXPECT_GE(flips, c.flips);  // the walks back may turn the guard too
    }
}

// Beside a hiding place the search point lies on the corner the guard comes from: facing right,
// the lower left corner moved further left; facing left, the upper right corner moved right.
// The place is wider than the largest offset, so a swapped corner or offset lands elsewhere.
TEST_F(GuardReactionTest, SearchPointsLieBesideTheHidingPlaceOnTheSideTheGuardFaces) {
    // The box is 4 wide and 2 high around (10, 2), so it spans 8 to 12 and 1 to 3. Facing right
    // the point must lie from 7 up to just under 8 at height 1, and facing left from just over 12
    // up to 13 at height 3.
    engine::GameObject* shed = engine::GameObject::Create("Shed");
    shed->SetLayer(kLayer);
    shed->transform()->SetPosition({10, 2, 0});
    auto* box = shed->AddComponent<engine::BoxCollider2D>();
    box->SetSize({4, 2});
    // As a trigger the box does not block the guard, which stands at x 10 in the middle of it.
    box->SetIsTrigger(true);
    Step(1);
    const engine::Bounds b = box->bounds();
    for (const bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        // The offset is random, so five draws for each facing make a wrong side or range more
        // likely to show.
        for (int trial = 0; trial < 5; ++trial) {
            EnemyController* g = Kinded(Kind::Policeman, true, 10, facingRight);
            g->senses->randomSearchOffset = 1;
            auto search = std::make_shared<AI_State_Search>(nullptr, nullptr, 10.f);
            search->hidingCollider = box;
            g->stateMachine->SwitchState(search);
            // The flag first stays set until the guard has reached the place, and only then is the
            // point worth checking. The guard already stands there, so ten frames are enough.
            for (int i = 0; i < 10 && search->first; ++i) Step(1);
            ASSERT_FALSE(search->first) << "the guard never reached the place";
            ASSERT_EQ(g->isGoingRight(), facingRight);
            if (facingRight) {
                EXPECT_LT(search->point.x, b.min().x);
                EXPECT_GE(search->point.x, b.min().x - 1);
                EXPECT_FLOAT_EQ(search->point.y, b.min().y);
            } else {
                EXPECT_GT(search->point.x, b.max().x);
                EXPECT_LE(search->point.x, b.max().x + 1);
                EXPECT_FLOAT_EQ(search->point.y, b.max().y);
            }
            // Each guard is removed before the next one is made at the same x, so the trials do
            // not get in each other's way.
            engine::Destroy(g->gameObject());
            Step(1);
        }
    }
}

// The search doubles the senses when entered, and each glint leaves it and comes back. Doubling
// whatever range is current would reach sixteen times the authored width after four entries; it
// has to stay at twice.
TEST_F(GuardReactionTest, ASearchGlintedThreeTimesKeepsTheAuthoredSensesDoubled) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    EnemySenses* senses = g->senses.get();
    const engine::Rect seeing = senses->seeingRange, hearing = senses->hearingRange;
    g->stateMachine->SwitchState(std::make_shared<AI_State_Search>(nullptr, nullptr, 10.f));
    for (int i = 0; i < 3; ++i) {
        Send(g, Type::Glinted, nullptr);
        ASSERT_EQ(CurrentName(g), "AI_State_Glinted");
        Send(g, Type::GlintedEnd, nullptr);
        ASSERT_EQ(CurrentName(g), "AI_State_Search");
    }
    EXPECT_FLOAT_EQ(senses->seeingRange.width, seeing.width * 2);
    EXPECT_FLOAT_EQ(senses->hearingRange.height, hearing.height * 2);
    // Only the size of the range grows; its x stays as authored.
    EXPECT_FLOAT_EQ(senses->seeingRange.x, seeing.x);
    g->stateMachine->ForceState(std::make_shared<AI_State_Idle>());
    // Calming must give back the authored width itself. A range remembered while already doubled
    // would show up here.
    CalmSenses(*senses);
    EXPECT_FLOAT_EQ(senses->seeingRange.width, seeing.width);
}

TEST_F(GuardReactionTest, ReactionRecordsAreWrittenExactly) {
    // The text of an empty reference is taken from the writer, so the records expected below do
    // not depend on how it is spelled.
    std::string none;
    RecordTextWriter::Value(none, StringTouple::Empty);
    AI_State_Chase chase(nullptr, true, nullptr, 4.5f);
    chase.good = true;
    EXPECT_EQ(chase.ProcessSave(), R"({"chased":)" + none + R"(,"good":true,"playAnim":true,"chaseStartPoint":4.5})");
    AI_State_Tire tire(nullptr, nullptr, 3, 0.25f);
    // Whole numbers held in floats keep a decimal, so a start of 3 is written as 3.0.
    EXPECT_EQ(tire.ProcessSave(), R"({"overrideDecceleration":0.25,"chaseStartPoint":3.0})");
    AI_State_Search search(nullptr, nullptr, 7.5f);
    search.turns = 2;
    // The last point is still all zeros because this search was never entered, while the starting
    // point comes from the constructor.
    EXPECT_EQ(search.ProcessSave(), R"({"hidingColliderID":)" + none + R"(,"turns":2,"lastPoint":{"x":0.0,"y":0.0,"z":0.0},"startingPoint":7.5,"chased":)" + none + "}");
    AI_State_Search back;
    back.RestoreFromSave(search.ProcessSave());
    EXPECT_FLOAT_EQ(back.chaseStartPoint, 7.5f);
    EXPECT_EQ(back.turns, 2);
    AI_State_Spotted spotted(std::make_shared<AI_State_Idle>());
    // The held state is stored by name, and its own record is nested as a piece of text, which is
    // why the inner quotes are escaped.
    EXPECT_EQ(spotted.ProcessSave(),
              R"({"currentMachineStateName":"AI_State_Idle","currentMachineStateSave":"{\"idleList\":[],\"turnedRight\":false,\"doNoAnims\":false,\"playInSeq\":false}"})");
    AI_State_FakeChase fake(engine::AnimationCurve::Linear(0, 3, 4, 1), false, 1.5f);
    AI_State_FakeChase fakeBack;
    fakeBack.RestoreFromSave(fake.ProcessSave());
    // The restored record must equal the written one, and the fields are compared as well, since
    // two records could agree while a value was lost from both.
    EXPECT_EQ(fakeBack.ProcessSave(), fake.ProcessSave());
    EXPECT_TRUE(fakeBack.runCurve == fake.runCurve);
    EXPECT_FALSE(fakeBack.goRight);
    EXPECT_FLOAT_EQ(fakeBack.idleTime, 1.5f);

    // A chase saved before it carried its start x walks back from where it is restored.
    EnemyController* g = Kinded(Kind::Policeman, true, 12);
    auto old = std::make_shared<AI_State_Chase>();
    old->RestoreFromSave(R"({"chased":)" + none + R"(,"good":true,"playAnim":false})");
    g->stateMachine->ForceState(old);
    // The record has no start, so the chase takes the guard's x when it is forced in, with no step
    // needed.
    EXPECT_FLOAT_EQ(old->chaseStartPoint, g->transform()->position().x);
}

TEST_F(GuardReactionTest, ChasingAndSearchingAgainReuseTheStatesAndTheirHandlers) {
    EnemyController* g = Kinded(Kind::Policeman, true, 10);
    EnemySenses* senses = g->senses.get();
    // Counted before any chase exists, so what comes on top later is due to the chases alone.
    const size_t handlers = senses->OnSensesInteraction.size();
    g->stateMachine->SwitchState(g->states.Take<AI_State_Chase>(StealthStatesKey(), boy, false, nullptr, 10.f));
    // The sets hold addresses, so a state handed out again adds nothing and their size is the
    // number of separate objects made.
    std::set<const void*> chases, searches;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* chase = CurrentAs<AI_State_Chase>(g);
        ASSERT_NE(chase, nullptr);
        chases.insert(chase);
        // Each kept chase listens through one handler, subscribed once.
        EXPECT_EQ(senses->OnSensesInteraction.size(), handlers + chases.size());
        // The boy gone from sight and far: the chase gives way to a search.
        senses->seenObjects.clear();
        chase->objectVisiable = false;
        Place(boy, 40);
        // The state returned by the chase comes from the guard's own cache. The machine holds the
        // current state and the last one, so neither can be handed out at this moment.
        g->stateMachine->SwitchState(chase->ExecuteState(*g));
        auto* search = CurrentAs<AI_State_Search>(g);
        ASSERT_NE(search, nullptr);
        searches.insert(search);
        // The chase left behind keeps its place among the handlers but hears nothing.
        EXPECT_EQ(senses->OnSensesInteraction.size(), handlers + chases.size());
        // The plain pointer is still good after the switch because the cache keeps the state. The
        // flag is set by hand so that a chase that still reacted to the lost sight would show it
        // by clearing it.
        chase->objectVisiable = true;
        Send(g, Type::LostVision, boy->gameObject());
        EXPECT_TRUE(chase->objectVisiable);
        // Seen again: the search hands over to a chase.
        Place(boy, 14);
        // The boy is 4 units from the guard and back in sight, which is what makes the search
        // return a chase.
        senses->seenObjects = {boy};
        g->stateMachine->SwitchState(search->ExecuteState(*g));
    }
    // Current and last take turns: two of each kind serve every switch.
    EXPECT_EQ(chases.size(), 2u);
    // The first chase is still the last state when the next one is asked for, so a second is made.
    // By the third request the first is free again, and from then on the two alternate; the
    // searches do the same.
    EXPECT_EQ(searches.size(), 2u);
    // The event ignored by the chase left behind must reach the current one. Without this check
    // the silence above could simply mean that the event does nothing.
    CurrentAs<AI_State_Chase>(g)->objectVisiable = true;
    Send(g, Type::LostVision, boy->gameObject());
    EXPECT_FALSE(CurrentAs<AI_State_Chase>(g)->objectVisiable);
    // Leaves the chase and gives the senses back their authored ranges before the fixture is taken
    // down.
    g->stateMachine->ForceState(std::make_shared<AI_State_Idle>());
    CalmSenses(*senses);
}

}  // namespace
}  // namespace tavlin::test
