// The disguise's states: putting it on, walking with its keys, and taking it off.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/camera/pelvorn.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/character_states/disguise_state_play_anim.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/disguise_controller.h"
#include "game/mechanisms/teleporter.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {
namespace {

// Appends the name of the object it sits on to one shared string, so the order in which several
// zones fire can be read back as plain text.
class DisguisePressLog : public GameplayAction {
public:
    // Shared by every instance and not reset between tests, so a test that reads it has to clear
    // it first.
    static inline std::string log;
    void PerformedAction() override { log += gameObject()->name(); }
};

class DisguiseStatesTest : public PairTest {
protected:
    // Builds a disguise at the given x and returns its controller. The object stays inactive until
    // its motor and offsets are filled in, so nothing that runs on activation meets a half-built
    // disguise.
    DisguiseController* Disguise(float x) {
        engine::GameObject* o = engine::GameObject::Create("Disguise");
        o->SetTag("Disguise");
        o->SetActive(false);
        o->transform()->SetPosition({x, -0.4f, 0});
        o->AddComponent<engine::Rigidbody2D>();
        auto* motor = o->AddComponent<CharacterMotor>();
        // All three speed fields get the same value, so the limit is 3 whichever of them the motor
        // reads.
        motor->maxSpeed = motor->startingMaxSpeed = motor->currentmaxSpeed = 3;
        // A trigger overlaps zones and children without pushing them about.
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* d = o->AddComponent<DisguiseController>();
        d->movement = motor;
        // The two offsets differ on purpose: the take-off test tells the boy's height (0.5 above
        // the disguise) from the girl's (1.5 above) by them.
        d->boyOffset = 0.5f;
        d->girlOffset = 1.5f;
        o->SetActive(true);
        return d;
    }
    // Both children inside a walking disguise at x 2.
    DisguiseController* Worn() {
        // The boy stands at x 2 and the girl at x 0, while the disguise is made at x 5, so finding
        // it near 2 later means it was moved there. With a wait of zero, putting on is over within
        // the switch itself, and the disguise is already in free movement when this returns.
        MakePair(2, 0);
        DisguiseController* d = Disguise(5);
        d->stateMachine.SwitchState(std::make_shared<Disguise_State_PutOn>(0.0f));
        return d;
    }
    static std::string Label(const DisguiseController* d) { return d->StateLabel(); }
    // Two linked ends of one kind: the entry at x 6, the exit at x 20 (arrivals 1 further on).
    template <class T>
    T* LinkPassage() {
        // Works for the plain passage and for the camera one, because both have the same links and
        // offset. Each end points at the other, so either could serve as the entry.
        auto* entry = engine::GameObject::Create("Entry")->AddComponent<T>();
        auto* exit = engine::GameObject::Create("Exit")->AddComponent<T>();
        entry->transform()->SetPosition({6, -0.4f, 0});
        exit->transform()->SetPosition({20, -0.4f, 0});
        entry->other = exit;
        exit->other = entry;
        // Only the exit gets an offset: whoever comes out arrives at the exit's x plus this, 20 +
        // 1 = 21.
        exit->exit_offset = {1, 0, 0};
        return entry;
    }
    // Null when the disguise is in another state, so callers assert on it before reading a field.
    // The pointer is borrowed from the state machine and must not be kept across a switch.
    Disguise_State_FreeMove* Walking(DisguiseController* d) {
        return dynamic_cast<Disguise_State_FreeMove*>(d->stateMachine.currentMachineState().get());
    }
};

TEST_F(DisguiseStatesTest, PutOnTakesTheChildrenInAtTheBoyAfterItsWait) {
    // The zero wait checks that everything happens at once, without a single step; the longer one
    // also checks what holds during the wait.
    for (float wait : {0.0f, 1.5f}) {
        SCOPED_TRACE(wait);
        // Each round needs children who are still outside a disguise, so the scene is set up anew
        // instead of reusing the one the last round changed.
        SetUp();
        MakePair(2, 0);
        DisguiseController* d = Disguise(5);
        d->stateMachine.SwitchState(std::make_shared<Disguise_State_PutOn>(wait));
        if (wait > 0) {
            EXPECT_EQ(Label(d), "Disguise_State_PutOn");
            // The lock is on for the length of the wait and off again once the disguise walks, so
            // the take-off key cannot cut in halfway.
            EXPECT_TRUE(d->preventTakeOff);
            // Made at x 5, it has moved to the girl at x 0 for the wait; when the wait is over it
            // must stand by the boy at x 2.
            EXPECT_FLOAT_EQ(d->transform()->position().x, 0) << "it comes at the girl";
            // A step is a thirtieth of a second, so 40 steps fall short of the 1.5 s wait and the
            // children are still out. Six more make 46 steps, about 1.53 s, just past it.
            Step(40);  // 1.33 s
            EXPECT_TRUE(boy->gameObject()->activeSelf());
            Step(6);
        }
        EXPECT_EQ(Label(d), "Disguise_State_FreeMove");
        EXPECT_FALSE(d->preventTakeOff);
        EXPECT_FALSE(boy->gameObject()->activeSelf());
        EXPECT_FALSE(girl->gameObject()->activeSelf());
        // As children of the disguise's transform, the two are carried along wherever it walks,
        // although they are inactive.
        EXPECT_EQ(boy->transform()->parent(), d->transform());
        EXPECT_EQ(girl->transform()->parent(), d->transform());
        EXPECT_NEAR(d->transform()->position().x, 2, 0.05f);
        EXPECT_EQ(boy->StateLabel(), "State_InDisguise");
        EXPECT_EQ(girl->StateLabel(), "State_InDisguise");
    }
}

TEST_F(DisguiseStatesTest, TakeOffKeyByStickAndLock) {
    struct Case {
        const char* what;
        InputFlags input;
        bool prevented;
        const char* expected;
    };
    // The first case is the plain way out; each of the others changes one thing, the stick or the
    // lock, and must leave the disguise walking.
    for (const Case& c : {Case{"the key", {.specialActionDown = true}, false, "Disguise_State_Idle"},
                          Case{"the stick up drops it", {.leftStick = {0, 1}, .specialActionDown = true}, false,
                               "Disguise_State_FreeMove"},
                          Case{"prevented", {.specialActionDown = true}, true, "Disguise_State_FreeMove"}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        DisguiseController* d = Worn();
        Step();
        // Set only now, because putting the disguise on ends with this flag false and would undo
        // an earlier value.
        d->preventTakeOff = c.prevented;
        Press(c.input);
        EXPECT_EQ(Label(d), c.expected);
    }
}

TEST_F(DisguiseStatesTest, TakeOffLetsTheChildrenOutAtTheirHeightsThenTheBoyLeads) {
    DisguiseController* d = Worn();
    Step();
    // Kept from before the key is pressed, as the reference for the heights at which the children
    // come out.
    const engine::Vector3 at = d->transform()->position();
    Press({.specialActionDown = true});
    EXPECT_TRUE(boy->gameObject()->activeSelf());
    EXPECT_TRUE(girl->gameObject()->activeSelf());
    // The boy must no longer hang on the disguise, or he would go on moving with it.
    EXPECT_EQ(boy->transform()->parent(), nullptr);
    EXPECT_NEAR(boy->transform()->position().y, at.y + 0.5f, 0.1f);
    EXPECT_NEAR(girl->transform()->position().y, at.y + 1.5f, 0.1f);
    // Control passes to the boy at once, but he first has to sit out a wait; only after it do the
    // usual roles of leader and follower begin.
    EXPECT_EQ(boy->StateLabel(), "State_WaitAndExecute");
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_FALSE(girl->myState.isControlled);
    // 47 steps are about 1.57 s, by which time the boy's wait has to be over and the girl must
    // have begun to follow.
    Step(47);
    EXPECT_EQ(boy->StateLabel(), "State_FreeMove");
    EXPECT_EQ(girl->StateLabel(), "State_MoveAfter");
}

TEST_F(DisguiseStatesTest, ActionKeyPressesEveryZoneFromTheLastEntered) {
    DisguiseController* d = Worn();
    Step();
    DisguisePressLog::log.clear();
    // The zones are entered in the order A, B by calling the trigger handler directly, so no
    // physics step can change the order. The log must then read BA: the last one entered fires
    // first, and the key reaches both.
    for (const char* name : {"A", "B"}) {
        engine::GameObject* zone = engine::GameObject::Create(name);
        zone->SetTag("Button");
        zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* button = zone->AddComponent<ButtonMessenger>();
        // Matches the tag that the fixture gives the disguise.
        button->ReactToTag = "Disguise";
        button->onPress = zone->AddComponent<DisguisePressLog>();
        d->OnTriggerEnter2D(zone->GetComponent<engine::Collider2D>());
    }
    Press({.actionButtonDown = true});
    EXPECT_EQ(DisguisePressLog::log, "BA");
    ASSERT_TRUE(Walking(d));
    // The presses do not move the disguise to another state; the walking state stays and only
    // raises this flag.
    EXPECT_TRUE(Walking(d)->isInOrderAnimation);
}

TEST_F(DisguiseStatesTest, AReleasedStickFallsByTwoAndAQuarterPerSecond) {
    DisguiseController* d = Worn();
    // Ten steps at full stick bring lastX to 1, the value from which the fall is measured.
    Hold({.leftStick = {1, 0}});
    Step(10);
    Hold({});
    Step(10);
    ASSERT_TRUE(Walking(d));
    // Ten frames of a thirtieth of a second take off 2.25 / 3 = 0.75, so lastX should be about
    // 0.25.
    EXPECT_NEAR(Walking(d)->lastX, 1 - 2.25f * 10 * engine::Engine::kHeadlessFrame, 1e-3f);
    EXPECT_GT(d->movement->currentSpeed(), 0) << "the motor keeps the falling value";
}

TEST_F(DisguiseStatesTest, APassageTakenAndLeftWalksOnAfterAQuarterSecond) {
    // Both kinds of passage run through the same checks; the camera round adds its own about the
    // children's cameras.
    for (bool camera : {false, true}) {
        SCOPED_TRACE(camera ? "camera passage" : "plain passage");
        SetUp();
        DisguiseController* d = Worn();
        Step();
        Teleporter_Simplified* entry = camera ? LinkPassage<Teleporter>() : LinkPassage<Teleporter_Simplified>();
        // The link is typed as the plain passage, which the camera passage derives from, so one
        // pointer type serves both rounds.
        Teleporter_Simplified* exit = entry->other.get();
        auto* onExit = exit->gameObject()->AddComponent<CountingAction>();
        auto* onFadeOut = exit->gameObject()->AddComponent<CountingAction>();
        exit->actionOnExit = onExit;
        exit->actionOnFadeOut = onFadeOut;
        Pelvorn* exitCamera = nullptr;
        if (camera) {
            // The camera is built from scene text, with its component fields given as they would
            // be in a scene file.
            auto roots = LoadSceneText(R"({"name": "c", "objects": [{"name": "Exit camera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 4}}, {"type": "Pelvorn"}]}]})");
            ASSERT_FALSE(roots.empty());
            exitCamera = roots[0]->GetComponent<Pelvorn>();
            // These casts hold only in this branch, where both ends were created as Teleporter.
            static_cast<Teleporter*>(exit)->exitCamera = exitCamera;
            static_cast<Teleporter*>(entry)->zoomType = CameraZoomType::None;
        }
        // Capturing starts before the switch, so messages logged while entering the state are
        // caught as well.
        engine::LogCapture log;
        d->stateMachine.SwitchState(camera ? std::make_shared<Disguise_State_Teleport>(entry)
                                           : std::make_shared<Disguise_State_Teleport_Simplified>(entry));
        // Both children get the exit's camera during the switch itself, before any step, even
        // though they are inactive inside the disguise.
        if (camera) {
            EXPECT_EQ(boy->camera2D.get(), exitCamera);
            EXPECT_EQ(girl->camera2D.get(), exitCamera);
        }
        // The passage is stepped until the wait at its far end begins; the assert that follows
        // turns running out of steps into a clear failure.
        StepUntil([&] { return Label(d) == "Disguise_State_WaitAndExecute"; }, 60);
        ASSERT_EQ(Label(d), "Disguise_State_WaitAndExecute");
        EXPECT_NEAR(d->transform()->position().x, 21, 1e-4f);
        EXPECT_EQ(onExit->runs, 1);
        // The caller is the disguise's own object, not one of the children inside it.
        EXPECT_EQ(onExit->lastCaller, d->gameObject());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "exitTeleport.actionOnExit"));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "exitTeleport.actionOnFadeOut"));
        // Two frames of 0.125 s make the quarter second; the third hands over.
        Step(2, 0.125f);
        EXPECT_EQ(Label(d), "Disguise_State_WaitAndExecute");
        // A count of exactly 1 also rules out a second firing during the wait.
        EXPECT_EQ(onFadeOut->runs, 1);
        Step(1, 0.125f);
        EXPECT_EQ(Label(d), "Disguise_State_FreeMove");
        Hold({.leftStick = {1, 0}});
        Step(10);
        EXPECT_GT(d->movement->currentSpeed(), 0) << "it walks on from the exit";
        EXPECT_FALSE(boy->gameObject()->activeSelf()) << "the children stay inside";
    }
}

TEST_F(DisguiseStatesTest, SavingInsideAPassageSavesTheWalkingItLeadsTo) {
    DisguiseController* d = Worn();
    Step();
    d->stateMachine.SwitchState(std::make_shared<Disguise_State_Teleport_Simplified>(LinkPassage<Teleporter_Simplified>()));
    // Three steps are few enough to stay inside the passage; the assert guards this, since a save
    // after the exit would prove nothing.
    Step(3);
    ASSERT_EQ(Label(d), "Disguise_State_Teleport_Simplified");
    engine::LogCapture log;
    // The passage itself is not written down. The record names the walking state instead, so
    // loading it puts the disguise back to walking, and the error in the log reports the
    // replacement.
    EXPECT_EQ(d->ProcessSave(), R"({"stateName":"Disguise_State_FreeMove","stateJson":"a"})");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Error saving for Disguise_State_Teleport_Simplified"));
}

TEST_F(DisguiseStatesTest, PlayAnimRecordKeysInOrderAndItsRestore) {
    // The expected text of an empty ActionAndCaller, which holds two pairs of ids. The next
    // constant is a single such pair, as used for enemyAnim.
    const std::string none = R"({"t1":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"},)"
                             R"("t2":{"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"}})";
    const std::string noAnim = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";
    Disguise_State_PlayAnim state("wave", {}, {}, {}, true, true, false);
    state.returnToLastAfterTime = true;
    state.blockForHowLong = 1.5f;
    state.useCustomTags = true;
    state.customTags = {"order", "Long"};
    state.skipOnInterrupt = true;
    state.killRootMotionY = true;
    state.rootMotionScale = {0.5f, 1};
    const std::string text = state.ProcessSave();
    // Comparing the whole text pins the order of the keys and the form of the numbers too, such as
    // 1.0 for a whole float.
    EXPECT_EQ(text, R"({"animationName":"wave","onStart":)" + none + R"(,"onEnd":)" + none + R"(,"onFirstLoop":)" + none +
                        R"(,"returnToLastAfterTime":true,"blockForHowLong":1.5,"lastAnimationName":"","useCustomTags":true,)"
                        R"("customTags":["order","Long"],"onHip":true,"showShadow":false,"loop":true,"skipOnInterrupt":true,)"
                        R"("killRootMotionY":true,"rootMotionScale":{"x":0.5,"y":1.0},"enemyAnim":)" + noAnim + "}");

    // Through the disguise's record: entered again, every field back except skipOnInterrupt.
    DisguiseController* d = Worn();
    Step();
    // stateJson is a string holding JSON, not a nested object. Wrapping the text as a JSON string
    // and dumping it escapes the inner quotes, as the record requires.
    d->RestoreFromSave(R"({"stateName":"Disguise_State_PlayAnim","stateJson":)" + engine::DumpJson(engine::ordered_json(text)) + "}");
    auto* restored = dynamic_cast<Disguise_State_PlayAnim*>(d->stateMachine.currentMachineState().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->animationName, "wave");
    EXPECT_TRUE(restored->returnToLastAfterTime);
    // Exact comparison works here because 1.5, like the 0.5 further down, has an exact binary form
    // and loses nothing on the way through text.
    EXPECT_EQ(restored->blockForHowLong, 1.5f);
    EXPECT_EQ(restored->customTags, (std::vector<std::string>{"order", "Long"}));
    EXPECT_TRUE(restored->onHip && restored->loop && restored->killRootMotionY && restored->useCustomTags);
    EXPECT_FALSE(restored->showShadow);
    // It was saved as true, yet comes back false: this one field is written but not read back.
    EXPECT_FALSE(restored->skipOnInterrupt);
    EXPECT_EQ(restored->rootMotionScale, (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(restored->o.get(), d) << "entered again";
}

TEST_F(DisguiseStatesTest, PlayAnimFiresItsStartHoldsAndGivesTheShadowBack) {
    DisguiseController* d = Worn();
    Step();
    // The counter sits on the disguise while the caller handed over is the boy, so lastCaller
    // shows that the given caller is passed on and not replaced by the action's owner.
    auto* start = d->gameObject()->AddComponent<CountingAction>();
    engine::GameObject* shadow = engine::GameObject::Create("Shadow");
    shadow->AddComponent<ShadowComponent>();
    shadow->transform()->SetParent(d->transform());
    // Hidden before the state is entered, so finding it active at the end shows that leaving the
    // state switched it on.
    shadow->SetActive(false);
    engine::LogCapture log;
    // No animation has this name. The state warns about it but still fires its start action and
    // stays in place, so a missing clip does not end it.
    d->stateMachine.SwitchState(std::make_shared<Disguise_State_PlayAnim>(
        "missing", ActionAndCaller(start, boy->gameObject()), ActionAndCaller(), ActionAndCaller(), false, false));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Cannot find the animation: missing"));
    EXPECT_EQ(start->runs, 1);
    EXPECT_EQ(start->lastCaller, boy->gameObject());
    Step(30);
    EXPECT_EQ(Label(d), "Disguise_State_PlayAnim") << "it holds until switched";
    // Leaving the state is what brings the shadow back, so it is checked only after this switch.
    d->stateMachine.SwitchState(std::make_shared<Disguise_State_FreeMove>());
    EXPECT_TRUE(shadow->activeSelf());
}

}  // namespace
}  // namespace tavlin::test
