// The disguise's controller: its prompts at passages and action zones, its slope zones, the
// topple interface and its save record.
#include <gtest/gtest.h>

#include "game/character_states/check_should_interact.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/disguise_controller.h"
#include "game/enemies/ground_angle.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter.h"
#include "game/scripting/button_messenger.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Plays the disguise's controller through its trigger callbacks and reads back the prompts, held
// zones, state name and save text. Entering a zone records it or, for an instant passage, switches
// state at once; staying picks the prompt, and leaving lets go of both. The fixture builds the
// disguise and its zones on the ready root and hands the contacts over directly, so the order of
// enter, stay and exit is the test's own. This component turns down every visitor, which is how a
// passage is made to refuse. The later tests switch or force states on the state machine, then
// check toppling, saving and restoring.
class DisguiseDeclines : public engine::Behaviour, public ICheckShouldInteract {
public:
    // The visitor is not looked at, so adding the component to a passage is enough to rule it out.
    bool ShouldInteract(engine::GameObject*) override { return false; }
};

class DisguiseControllerTest : public ChildrenTest {
protected:
    DisguiseController* Disguise(float x = 0) {
        engine::GameObject* o = engine::GameObject::Create("Disguise");
        o->SetTag("Disguise");
        // Kept inactive until the motor is assigned below, so that the controller does not come up
        // with an empty movement field.
        o->SetActive(false);
        o->transform()->SetPosition({x, 0, 0});
        o->AddComponent<engine::Rigidbody2D>();
        CharacterMotor* motor = o->AddComponent<CharacterMotor>();
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* d = o->AddComponent<DisguiseController>();
        d->movement = motor;
        o->SetActive(true);
        return d;
    }
    // The tag chooses both the object's tag and its component class, and up decides whether the
    // controller holds the passage in parametersUp or parametersDown.
    Teleporter_Simplified* Passage(float x, bool up, const std::string& name = "Passage",
                                   const std::string& tag = "Teleporter_Simplified") {
        Teleporter_Simplified* t = tag == "Teleporter" ? Zone<Teleporter>(tag, x, 0, name) : Zone<Teleporter_Simplified>(tag, x, 0, name);
        t->useUpArrow = up;
        return t;
    }
    // reactTo is the tag of the visitor the button answers to; visual puts a VisualButton on the
    // same object.
    ButtonMessenger* ButtonZone(float x, const std::string& reactTo, bool visual, const std::string& name = "Button") {
        auto* b = Zone<ButtonMessenger>("Button", x, 0, name);
        b->ReactToTag = reactTo;
        if (visual) b->gameObject()->AddComponent<VisualButton>();
        return b;
    }
    // Gives the name of the zone object that the prompt stands for, so a test can tell which of
    // several zones won. A missing prompt, a finished one and one without a component all read as
    // "".
    static std::string Shown(DisguiseController* d, GameKeySprites key) {
        SpriteCanvasTarget* t = d->visualButtonsInUse[key].get();
        if (!t || t->done || !t->parameters.usedComponent) return "";
        return t->parameters.usedComponent->name();
    }
    static std::string StateOf(const DisguiseController* d) { return d->StateLabel(); }
};

TEST_F(DisguiseControllerTest, StartsHiddenWithSixEmptyPromptEntries) {
    DisguiseController* d = Disguise();
    EXPECT_EQ(DisguiseController::instance.get(), d);
    EXPECT_EQ(StateOf(d), "Disguise_State_Idle");
    // The entries are there from the start with null prompts, so an empty slot means no prompt and
    // not a missing key.
    ASSERT_EQ(d->visualButtonsInUse.size(), 6u);
    for (const auto& [key, prompt] : d->visualButtonsInUse) EXPECT_EQ(prompt.get(), nullptr);
}

// The disguise stands at x 0 in each case, so the sign of a passage's x together with the facing
// tells whether it is ahead or behind.
struct DisguisePromptCase {
    const char* what;
    bool facingRight;
    std::vector<std::pair<const char*, float>> passages;  // name, x
    const char* declining;                               // "" for none
    const char* expected;                                // "" for no prompt
};

// Facing right with passages at 1 and 3, the one at 3 wins; if it declines, the choice falls back
// to the one at 1. A passage at -2 is farther away than one at 1 but lies behind, so it loses.
TEST_F(DisguiseControllerTest, UpPromptIsTheFarthestAheadThenTheNearestThatAgrees) {
    const std::vector<DisguisePromptCase> cases = {
        {"farther ahead facing right", true, {{"Near", 1}, {"Far", 3}}, "", "Far"},
        {"farther ahead facing left", false, {{"Near", -1}, {"Far", -3}}, "", "Far"},
        {"behind loses", true, {{"Behind", -2}, {"Ahead", 1}}, "", "Ahead"},
        {"a declining passage is skipped", true, {{"Near", 1}, {"Far", 3}}, "Far", "Near"},
        {"the only one declines", true, {{"Near", 1}}, "Near", ""},
    };
    for (const DisguisePromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again by hand, as the framework calls it only once per test, so that each case has a
        // new ready root.
        SetUp();
        PromptPool();
        DisguiseController* d = Disguise();
        // Facing is read from the sign of the x scale, so -1 turns the disguise to the left.
        if (!c.facingRight) d->transform()->SetLocalScale({-1, 1, 1});
        std::vector<engine::Collider2D*> contacts;
        for (auto& [name, x] : c.passages) {
            Teleporter_Simplified* t = Passage(x, true, name);
            if (std::string(c.declining) == name) t->gameObject()->AddComponent<DisguiseDeclines>();
            contacts.push_back(ColliderOf(t));
        }
        for (auto* col : contacts) d->OnTriggerEnter2D(col);
        // A single stay on the first passage settles the prompt. In the first case that contact is
        // Near and the prompt still goes to Far, so the choice runs over all held passages and not
        // just the one touched.
        d->OnTriggerStay2D(contacts.front());
        EXPECT_EQ(Shown(d, GameKeySprites::TransportUp), c.expected);
    }
}

TEST_F(DisguiseControllerTest, DownPassageHeldOnceAndItsPromptShowsOnlyWhileWalking) {
    PromptPool();
    DisguiseController* d = Disguise();
    engine::Collider2D* col = ColliderOf(Passage(1, false));
    d->OnTriggerEnter2D(col);
    // The same contact comes in twice on purpose: a repeated enter must not add a second entry.
    d->OnTriggerEnter2D(col);
    ASSERT_EQ(d->parametersDown.size(), 1u);
    EXPECT_TRUE(d->parametersUp.empty());
    d->OnTriggerStay2D(col);
    SpriteCanvasTarget* prompt = d->visualButtonsInUse[GameKeySprites::TransportDown].get();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->parameters.scale, (engine::Vector3{0.3f, 0.3f, 0.3f}));
    Step();
    EXPECT_FALSE(prompt->done);
    // The prompt exists and is not done, only its image is off, so walking can bring it up without
    // leaving the zone.
    EXPECT_FALSE(prompt->isImageEnabled) << "hidden while the disguise does not walk";

    d->stateMachine.SwitchState(std::make_shared<Disguise_State_FreeMove>());
    d->OnTriggerStay2D(col);
    // Fetched again because the second stay may have put another prompt in the slot, which would
    // leave the old pointer out of date.
    prompt = d->visualButtonsInUse[GameKeySprites::TransportDown].get();
    Step();
    ASSERT_TRUE(prompt);
    EXPECT_FALSE(prompt->done);
    EXPECT_TRUE(prompt->isImageEnabled) << "shown while it walks";
    // One exit undoes both enters, because the passage was held once, and it empties the prompt's
    // slot as well.
    d->OnTriggerExit2D(col);
    EXPECT_TRUE(d->parametersDown.empty());
    EXPECT_EQ(d->visualButtonsInUse[GameKeySprites::TransportDown].get(), nullptr);
}

TEST_F(DisguiseControllerTest, InstantPassageSwitchesAtOnceWithoutPrompt) {
    for (const std::string tag : {"Teleporter_Simplified", "Teleporter"}) {
        SCOPED_TRACE(tag);
        SetUp();
        DisguiseController* d = Disguise();
        Teleporter_Simplified* t = Passage(1, true, "Passage", tag);
        // The exit carries the same tag, and so the same class, as the entrance.
        t->other = Passage(9, true, "Exit", tag);
        t->teleportInstantly = true;
        d->OnTriggerEnter2D(ColliderOf(t));
        // The passage is an up passage, yet it is not held: the switch takes the place of the
        // prompt.
        EXPECT_TRUE(d->parametersUp.empty());
        // The kind of passage picks the state, so a Teleporter must not be handled as its
        // simplified base.
        EXPECT_EQ(StateOf(d), tag == "Teleporter" ? "Disguise_State_Teleport" : "Disguise_State_Teleport_Simplified");
    }
}

TEST_F(DisguiseControllerTest, ButtonZonesAreHeldButOnlyTheDisguisesShowsAPrompt) {
    DisguiseController* d = Disguise();
    // Both zones have a VisualButton, so the tag they react to is the only thing that can decide
    // about the prompt.
    ButtonMessenger* forChildren = ButtonZone(1, "Player", true, "Children");
    ButtonMessenger* forDisguise = ButtonZone(2, "Disguise", true, "Costume");
    d->OnTriggerEnter2D(ColliderOf(forChildren));
    d->OnTriggerEnter2D(ColliderOf(forDisguise));
    d->OnTriggerEnter2D(ColliderOf(forDisguise));
    ASSERT_EQ(d->currentButton.size(), 2u);
    // Three enters leave two held buttons and one prompt entry: the repeat adds nothing, and the
    // children's button is held without asking for a prompt.
    ASSERT_EQ(d->parametersSpecial.size(), 1u);
    EXPECT_EQ(d->parametersSpecial.entries[0].request.type, TriggerType::Button);
    d->OnTriggerExit2D(ColliderOf(forChildren));
    ASSERT_EQ(d->currentButton.size(), 1u);
    // Leaving removes the button that was left and not simply the latest, so the disguise's own is
    // still held.
    EXPECT_EQ(d->currentButton[0].get(), forDisguise);
}

TEST_F(DisguiseControllerTest, LeavingASlopeOverwrittenByASecondKeepsTheSecond) {
    DisguiseController* d = Disguise();
    auto* first = Zone<GroundAngle>("GroundAngle", 0, 0, "First");
    first->downHill = true;
    first->modifier = 0.15f;
    auto* second = Zone<GroundAngle>("GroundAngle", 1, 0, "Second");
    second->downHill = false;
    second->modifier = 0.3f;
    d->OnTriggerEnter2D(ColliderOf(first));
    d->OnTriggerEnter2D(ColliderOf(second));
    // The motor has one set of slope values, and the second zone has already replaced 0.15
    // downhill with 0.3 uphill. Leaving the first must not clear them, or the disguise would lose
    // the slope it still stands on.
    d->OnTriggerExit2D(ColliderOf(first));
    EXPECT_EQ(d->movement->modifier, 0.3f);
    EXPECT_FALSE(d->movement->downHill);
    d->OnTriggerExit2D(ColliderOf(second));
    // Now the zone that set the values is left, and the modifier goes back to 0.
    EXPECT_EQ(d->movement->modifier, 0);
}

TEST_F(DisguiseControllerTest, ToppleReturnsAtOnceWhenItsAnimationIsInterrupted) {
    DisguiseController* d = Disguise();
    d->stateMachine.SwitchState(std::make_shared<Disguise_State_FreeMove>());
    // Kept as a pointer so that the last check can ask for this very state object, not just
    // another one of the same class.
    DisguiseStatePtr walking = d->stateMachine.currentMachineState();
    ASSERT_TRUE(d->CanSwitchToTopple());
    d->SwitchToTopple();
    EXPECT_EQ(StateOf(d), "Disguise_State_Topple");
    // A topple cannot start during a topple, which would make the toppled state the one to return
    // to.
    EXPECT_FALSE(d->CanSwitchToTopple());
    // Without a costume animation the topple's request never plays: it counts as interrupted.
    Step();
    EXPECT_EQ(d->stateMachine.currentMachineState(), walking);
}

struct DisguiseSaveCase {
    const char* what;
    // A function and not a ready state, so that each state is made after its case has its own root
    // and disguise.
    std::function<DisguiseStatePtr()> make;
    const char* expected;
    bool logsError;
};

// A state that cannot be saved as itself is saved as the one it leads to, and an error is logged.
// The passage state is written as walking, and the wait of 0.25 as Disguise_State_PutOn with no
// trace of the delay.
TEST_F(DisguiseControllerTest, SaveTextsByteForByte) {
    const std::vector<DisguiseSaveCase> cases = {
        {"hidden", [] { return std::make_shared<Disguise_State_Idle>(); },
         R"({"stateName":"Disguise_State_Idle","stateJson":"a"})", false},
        {"walking", [] { return std::make_shared<Disguise_State_FreeMove>(); },
         R"({"stateName":"Disguise_State_FreeMove","stateJson":"a"})", false},
        {"a passage ends in walking", [] { return std::make_shared<Disguise_State_Teleport_Simplified>(); },
         R"({"stateName":"Disguise_State_FreeMove","stateJson":"a"})", true},
        {"a wait saves its next state",
         [] { return std::make_shared<Disguise_State_WaitAndExecute>(0.25f, std::make_shared<Disguise_State_PutOn>()); },
         R"({"stateName":"Disguise_State_PutOn","stateJson":"a"})", true},
    };
    for (const DisguiseSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        DisguiseController* d = Disguise();
        d->stateMachine.ForceState(c.make());
        // Capture starts after the state is forced, so only messages from the save itself are
        // counted.
        engine::LogCapture log;
        EXPECT_EQ(d->ProcessSave(), c.expected);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "Error saving for "), c.logsError);
    }
}

TEST_F(DisguiseControllerTest, RestoringWalkingWhileHiddenStopsTheFadeAndHidesTheChildren) {
    CharacterControler* boy = Boy(true);
    CharacterControler* girl = Girl();
    // The children need frames to get through their first-run routine before the restore puts them
    // into another state.
    Step(2);
    DisguiseController* d = Disguise();
    d->RestoreFromSave(R"({"stateName":"Disguise_State_FreeMove","stateJson":"a"})");
    EXPECT_EQ(StateOf(d), "Disguise_State_FreeMove");
    EXPECT_FALSE(boy->gameObject()->activeSelf());
    EXPECT_FALSE(girl->gameObject()->activeSelf());
    // Carried along, so the camera on the boy follows the costume.
    EXPECT_EQ(boy->transform()->parent(), d->transform());
    EXPECT_EQ(girl->transform()->parent(), d->transform());
    // The state is checked on top of the inactive object, since a child that was only switched off
    // would still be in its old state.
    EXPECT_EQ(boy->StateLabel(), "State_InDisguise");
}

TEST_F(DisguiseControllerTest, RestoreOfAnUnknownAChildOrAnUnsavedStateChangesNothing) {
    // Three ways to be refused: a name that no state has, a real state that belongs to the
    // children, and a real disguise state that is not restored from a save.
    for (const char* name : {"Disguise_State_Nothing", "State_FreeMove", "Disguise_State_Teleport"}) {
        SCOPED_TRACE(name);
        SetUp();
        CharacterControler* boy = Boy(true);
        Step(2);
        DisguiseController* d = Disguise();
        engine::LogCapture log;
        d->RestoreFromSave(std::string(R"({"stateName":")") + name + R"(","stateJson":"a"})");
        EXPECT_TRUE(log.Contains(engine::LogType::Error, name));
        EXPECT_EQ(StateOf(d), "Disguise_State_Idle");
        // The name has to be judged before the children are hidden; otherwise a bad save would
        // leave the player with neither the boy nor a walking disguise.
        EXPECT_TRUE(boy->gameObject()->activeSelf());
    }
}

}  // namespace
}  // namespace tavlin::test
