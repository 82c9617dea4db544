// A child's trigger contacts: which table a contact enters, which prompt each key shows, and the
// flags and nearby objects that come and go with the contacts.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/check_should_interact.h"
#include "game/character_states/ladder.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ground_angle.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/minigames/light_generator.h"
#include "game/scripting/button_messenger.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// An interactive object that decides whether a child may use it.
class Asking : public engine::Behaviour, public ICheckShouldInteract {
public:
    // Willing by default; a test that wants an object to decline sets this to false.
    bool answer = true;
    bool ShouldInteract(engine::GameObject*) override { return answer; }
};

class CharacterPromptsTest : public ChildrenTest {
protected:
    // A teleporter used with the up key.
    Teleporter_Simplified* UpTeleporter(float x, float y = 0, const std::string& name = "Teleporter") {
        auto* t = Zone<Teleporter_Simplified>("Teleporter_Simplified", x, y, name);
        t->useUpArrow = true;
        return t;
    }
    // The low end of a ladder.
    LadderTrigger* LadderLowEnd(float x, const std::string& name = "Ladder") {
        // End and ladder point at each other, and the ladder names this end as its low one, so the
        // end's place on the ladder can be found from either side.
        auto* end = Zone<LadderTrigger>("Ladder", x, 0, name);
        Ladder* ladder = engine::GameObject::Create("LadderBody")->AddComponent<Ladder>();
        ladder->lowTrigger = end;
        end->ladder = ladder;
        return end;
    }
    // Names the object whose prompt the child shows for a key. A retired prompt and one without an
    // object both give the empty text, just like no prompt at all, so the cases can compare plain
    // names.
    static std::string Shown(CharacterControler* child, GameKeySprites key) {
        SpriteCanvasTarget* t = child->visualButtonsInUse[key].get();
        if (!t || t->done || !t->parameters.usedComponent) return "";
        return t->parameters.usedComponent->name();
    }
};

struct PriorityCase {
    const char* what;
    bool facingRight;
    std::vector<std::pair<const char*, engine::Vector2>> teleporters;  // name, position
    std::vector<const char*> declining;                                // objects that say no
    bool withLadderAtOne;
    const char* expected;  // "" for no prompt
};

TEST_F(CharacterPromptsTest, UpPromptPriorityKindThenFarthestAheadThenNearest) {
    // The kind decides first, then the reach in the facing direction, then the distance. Facing
    // left, an object at -2 has reach 2 and one at 1 has reach -1, so the first wins. At (2, 3)
    // and (2, 0) the reach is equal, and the second is nearer with 2 against about 3.6. In the
    // first row the teleporter and the ladder stand at the same x, so only their kind can decide.
    const std::vector<PriorityCase> cases = {
        {"smaller kind wins", true, {{"T", {1, 0}}}, {}, true, "T"},
        {"ladder alone", true, {}, {}, true, "Ladder"},
        {"farther ahead facing right", true, {{"Near", {1, 0}}, {"Far", {3, 0}}}, {}, false, "Far"},
        {"farther ahead facing left", false, {{"Near", {-1, 0}}, {"Far", {-3, 0}}}, {}, false, "Far"},
        {"behind loses facing left", false, {{"Ahead", {-2, 0}}, {"Behind", {1, 0}}}, {}, false, "Ahead"},
        {"same reach: the nearer", true, {{"High", {2, 3}}, {"Low", {2, 0}}}, {}, false, "Low"},
        {"a declining object is skipped", true, {{"Near", {1, 0}}, {"Far", {3, 0}}}, {"Far"}, false, "Near"},
        {"every object declines", true, {{"Near", {1, 0}}, {"Far", {3, 0}}}, {"Near", "Far"}, false, ""},
    };
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty world, since teleporters left over from another row would
        // still be standing near the child. The prompt pool has to be built again as well.
        engine::Engine::Reset();
        RegisterGameComponents();
        MakeReadyRoot();
        PromptPool();
        CharacterControler* boy = Boy(true);
        Girl();
        Step(2);
        // The facing is taken from the sign of the horizontal scale, so turning it over is enough
        // here.
        if (!c.facingRight) boy->transform()->SetLocalScale({-1, 1, 1});
        std::vector<engine::Collider2D*> contacts;
        if (c.withLadderAtOne) contacts.push_back(ColliderOf(LadderLowEnd(1)));
        for (auto& [name, at] : c.teleporters) {
            Teleporter_Simplified* t = UpTeleporter(at.x, at.y, name);
            for (const char* d : c.declining)
                if (std::string(d) == name) t->gameObject()->AddComponent<Asking>()->answer = false;
            contacts.push_back(ColliderOf(t));
        }
        // The contacts are entered together before any prompt is picked, so the choice is made
        // from the full table.
        for (auto* col : contacts) boy->iAmTriggered(col);
        // An object that declines still enters the table; it is only passed over when a prompt is
        // picked.
        EXPECT_EQ(boy->parametersUp.size(), contacts.size());
        // The contact passed in need not be the winner. In the row where the farther object wins,
        // this call is made with Near and the prompt still goes to Far.
        boy->OnTriggerStay2D(contacts.front());
        EXPECT_EQ(Shown(boy, GameKeySprites::TransportUp), c.expected);
    }
}

TEST_F(CharacterPromptsTest, PromptFollowsItsObjectAtScaleAndOffsetAndRetiresWhenTheContactEnds) {
    PromptPool();
    CharacterControler* boy = Boy(true);
    Step(2);
    Teleporter_Simplified* t = UpTeleporter(2);
    // Set before the contact begins, so that the entry made for it can carry the offset on to the
    // prompt.
    t->visualButtonOffset = {0, 1.5f, 0};
    engine::Collider2D* col = ColliderOf(t);
    boy->iAmTriggered(col);
    boy->iAmTriggered(col);  // presented again: the entry is not replaced or doubled
    ASSERT_EQ(boy->parametersUp.size(), 1u);
    EXPECT_TRUE(boy->myState.isNearTeleporterPlace);
    boy->OnTriggerStay2D(col);
    // Kept as a plain pointer to prove below that the same prompt object is still in use, and
    // later to watch it after the child has let go of it.
    SpriteCanvasTarget* prompt = boy->visualButtonsInUse[GameKeySprites::TransportUp].get();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->parameters.scale, (engine::Vector3{0.4f, 0.4f, 0.4f}));
    EXPECT_EQ(prompt->parameters.type, TriggerType::Teleport);
    EXPECT_EQ(prompt->parameters.offset, (engine::Vector3{0, 1.5f, 0}));
    boy->OnTriggerStay2D(col);
    EXPECT_EQ(boy->visualButtonsInUse[GameKeySprites::TransportUp].get(), prompt) << "the same object keeps its prompt";
    Step();
    EXPECT_FALSE(prompt->done);
    // The teleporter's place (2, 0) plus its offset of 1.5 upward; the position is checked after a
    // frame has run.
    EXPECT_EQ(prompt->transform()->position(), (engine::Vector3{2, 1.5f, 0}));

    boy->iAmTriggeredExit(col);
    EXPECT_TRUE(boy->parametersUp.empty());
    EXPECT_FALSE(boy->myState.isNearTeleporterPlace);
    // The child forgets the prompt as soon as the contact ends, while the prompt itself finds out
    // only in its next frame.
    EXPECT_EQ(boy->visualButtonsInUse[GameKeySprites::TransportUp].get(), nullptr);
    Step();
    EXPECT_TRUE(prompt->done) << "an unlisted prompt retires itself";
}

TEST_F(CharacterPromptsTest, ChildNeitherControlledNorPairedKeepsItsTablesButShowsNoPrompt) {
    PromptPool();
    Boy(true);
    CharacterControler* girl = Girl();
    Step(2);
    engine::Collider2D* col = ColliderOf(UpTeleporter(1));
    girl->iAmTriggered(col);
    girl->OnTriggerStay2D(col);
    // The table fills for a child who may not see prompts, so nothing has to be touched again when
    // that changes.
    EXPECT_EQ(girl->parametersUp.size(), 1u);
    EXPECT_EQ(Shown(girl, GameKeySprites::TransportUp), "");
    girl->myState.roleInPair = CharacterState::Role::Follow;
    // The same contact, not entered a second time: being in a pair is enough for the next stay
    // call to show the prompt from the entry already there.
    girl->OnTriggerStay2D(col);
    EXPECT_EQ(Shown(girl, GameKeySprites::TransportUp), "Teleporter");
}

TEST_F(CharacterPromptsTest, WhoGetsWhichPrompt) {
    PromptPool();
    CharacterControler* boy = Boy(true);
    CharacterControler* girl = Girl(true);
    Step(2);
    // Set by hand so that both children may show prompts; otherwise a missing prompt could come
    // from the control rule instead of from the object.
    girl->myState.isControlled = true;

    // A chest: only the girl's up prompt.
    engine::Collider2D* chest = ColliderOf(Zone<Chest>("Chest", 1, 0, "Chest"));
    boy->iAmTriggered(chest);
    girl->iAmTriggered(chest);
    EXPECT_TRUE(boy->parametersUp.empty());
    EXPECT_EQ(girl->parametersUp.size(), 1u);

    // A button for the boy only: the girl records it but gets no prompt.
    ButtonMessenger* button = Zone<ButtonMessenger>("Button", 2, 0, "Button");
    // With this off, charType decides who may use the button. That changes the prompt alone, since
    // the girl is still marked as near the button.
    button->reactToBothPlayers = false;
    button->charType = CharacterType::boy;
    button->gameObject()->AddComponent<VisualButton>();
    engine::Collider2D* buttonCol = ColliderOf(button);
    girl->iAmTriggered(buttonCol);
    boy->iAmTriggered(buttonCol);
    EXPECT_TRUE(girl->myState.isNearButton);
    EXPECT_EQ(girl->nearbyObjects.currentButton.size(), 1u);
    EXPECT_TRUE(girl->parametersSpecial.empty());
    ASSERT_EQ(boy->parametersSpecial.size(), 1u);
    boy->OnTriggerStay2D(buttonCol);
    EXPECT_EQ(Shown(boy, GameKeySprites::Action), "Button");
    // The records go although she had no prompt entry to remove, so leaving does not depend on
    // having been offered anything.
    girl->iAmTriggeredExit(buttonCol);
    EXPECT_FALSE(girl->myState.isNearButton);
    EXPECT_TRUE(girl->nearbyObjects.currentButton.empty());

    // A pickable item without a button picture: recorded, no prompt, offered to the steal test.
    ItemBehavior* item = Zone<ItemBehavior>("Item", 3, 0, "Item");
    // The steal settings put the item in the steal table, apart from the one for the action key.
    item->gameObject()->AddComponent<StealParameters>();
    boy->iAmTriggered(ColliderOf(item));
    EXPECT_TRUE(boy->myState.isNearItem);
    EXPECT_EQ(boy->nearbyObjects.currentItemNear.get(), item);
    // This one entry is still the button's, because he has not left it. The item added none,
    // having no button picture.
    EXPECT_EQ(boy->parametersSpecial.size(), 1u);
    EXPECT_EQ(boy->parametersSteal.size(), 1u);
    // An item zone without an item is recorded, and forgotten when the contact ends.
    Zone("Item", 3, 0, "EmptyItem");
    engine::Collider2D* empty = engine::GameObject::Find("EmptyItem")->GetComponent<engine::Collider2D>();
    boy->iAmTriggered(empty);
    EXPECT_TRUE(boy->myState.isNearItem);
    boy->iAmTriggeredExit(empty);
    EXPECT_FALSE(boy->myState.isNearItem);

    // Something to push shows the hold key.
    engine::Collider2D* push = ColliderOf(Zone<PullPush>("PullPush", 1, 0, "Box"));
    girl->iAmTriggered(push);
    girl->OnTriggerStay2D(push);
    EXPECT_EQ(Shown(girl, GameKeySprites::Hold), "Box");
    // Each key has a prompt of its own, so an object for the hold key must not turn up under the
    // action key.
    EXPECT_EQ(Shown(girl, GameKeySprites::Action), "");
    girl->iAmTriggeredExit(push);
    EXPECT_EQ(girl->visualButtonsInUse[GameKeySprites::Hold].get(), nullptr);
}

TEST_F(CharacterPromptsTest, KillZoneTouchedByBothChildrenEndsTheAttemptOnce) {
    CharacterControler* boy = Boy(true);
    CharacterControler* girl = Girl();
    Step(2);
    Kill_Object* kill = Zone<Kill_Object>("KillObject", 0, 0, "Kill");
    // Three different tags, so that the checks can tell which one went to which child.
    kill->tags = "Burn";
    kill->tagsOtherAlone = "Scared";
    kill->tagsOtherPair = "Hold";
    boy->iAmTriggered(ColliderOf(kill));
    // The second contact comes after the first has already ended the attempt. It must not take
    // over, so the target below is still the boy.
    girl->iAmTriggered(ColliderOf(kill));
    auto* over = dynamic_cast<State_ResponsibleForGameEnd*>(boy->currentState().get());
    ASSERT_TRUE(over);
    EXPECT_EQ(over->gameOverParameters.target.get(), boy);
    EXPECT_EQ(over->gameOverParameters.mainPlayerIdleAnimationTag, "Burn");
    // The children are not in a pair, so the partner gets the tag for being alone and not the one
    // for a pair.
    EXPECT_EQ(over->gameOverParameters.otherPlayerIdleAnimationTag, "Scared");
    EXPECT_FLOAT_EQ(over->gameOverParameters.timeBeforeGameOver, 0.5f);
    EXPECT_TRUE(girl->IsInState<State_Blocked>()) << "the partner is held for the game over";
    EXPECT_FALSE(girl->myState.isHitByKillObject);
}

TEST_F(CharacterPromptsTest, GirlInADarkPartStopsOutsideTheLightAndGoesOnWhenLightReachesHer) {
    // The last argument is added to the child's authored fields as text, which is why it begins
    // with a comma.
    CharacterControler* girl = Child("Girl", CharacterType::girl, true, 0, 0, R"(, "insideLightLevel": true)");
    Boy();
    Step(2);
    ASSERT_TRUE(girl->IsInState<State_FreeMove>());
    engine::Collider2D* a = ColliderOf(Zone<LightGenerator>("LightGenerator", 0, 0, "LampA"));
    engine::Collider2D* b = ColliderOf(Zone<LightGenerator>("LightGenerator", 1, 0, "LampB"));
    girl->iAmTriggered(a);
    girl->iAmTriggered(b);
    // Presented a second time on purpose. A doubled entry would leave one behind after a single
    // exit, and she would seem lit after leaving both lamps.
    girl->iAmTriggered(a);
    EXPECT_EQ(girl->nearbyObjects.currentLightGenerators.size(), 2u);
    girl->iAmTriggeredExit(a);
    // One lamp still reaches her, so she stays lit and keeps moving. Only leaving the last one
    // stops her.
    EXPECT_TRUE(girl->myState.isInLight);
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
    girl->iAmTriggeredExit(b);
    EXPECT_FALSE(girl->myState.isInLight);
    ASSERT_TRUE(girl->IsInState<State_LightGirl>());
    girl->iAmTriggered(b);
    EXPECT_TRUE(girl->IsInState<State_FreeMove>()) << "controlled: back to the state she stopped in";

    // Not controlled: she waits when the light comes back.
    girl->iAmTriggeredExit(b);
    // Control is taken away while she stands stopped in the dark, so the returning light finds a
    // child who must not start walking.
    girl->myState.isControlled = false;
    girl->iAmTriggered(a);
    EXPECT_TRUE(girl->IsInState<State_Wait>());

    // Following, or during a restore, leaving the light changes nothing.
    girl->myState.roleInPair = CharacterState::Role::Follow;
    girl->iAmTriggeredExit(a);
    EXPECT_TRUE(girl->IsInState<State_Wait>());
}

TEST_F(CharacterPromptsTest, LeavingASlopeClearsTheModifierOnlyWhileTheMotorHoldsThatSlope) {
    engine::LogCapture quiet;
    CharacterControler* boy = Walker("Boy", CharacterType::boy);
    CharacterMotor* motor = boy->movement.get();
    GroundAngle* up = Zone<GroundAngle>("GroundAngle", 0, 0, "Up");
    // The two zones differ in both values, so each check below shows which zone the motor is
    // holding.
    up->modifier = 0.3f;
    up->downHill = false;
    GroundAngle* down = Zone<GroundAngle>("GroundAngle", 2, 0, "Down");
    down->modifier = 0.6f;
    down->downHill = true;

    boy->iAmTriggered(ColliderOf(up));
    EXPECT_FLOAT_EQ(motor->modifier, 0.3f);
    EXPECT_FALSE(motor->downHill);
    // The second slope is entered before the first is left, as happens where two zones overlap.
    // The late exit from the first must not wipe what the second has just set.
    boy->iAmTriggered(ColliderOf(down));
    boy->iAmTriggeredExit(ColliderOf(up));
    EXPECT_FLOAT_EQ(motor->modifier, 0.6f) << "the later zone keeps its values";
    EXPECT_TRUE(motor->downHill);
    boy->iAmTriggeredExit(ColliderOf(down));
    EXPECT_FLOAT_EQ(motor->modifier, 0.f);
    EXPECT_TRUE(motor->downHill) << "only the modifier is cleared";
}


TEST_F(CharacterPromptsTest, TheStealPromptStaysOnlyWhileTheBoyMayStealThere) {
    PromptPool();
    // Made with a motor, because whether he may steal depends on sneaking, and that flag lives
    // there.
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    Step(2);
    ItemBehavior* item = Zone<ItemBehavior>("Item", 3, 0, "Item");
    auto* spot = item->gameObject()->AddComponent<StealParameters>();
    engine::Collider2D* col = ColliderOf(item);
    // Set before the contact and the pick, so that stealing is already allowed when the prompt is
    // chosen.
    boy->movement->sneaking = true;
    boy->iAmTriggered(col);
    boy->OnTriggerStay2D(col);
    SpriteCanvasTarget* prompt = boy->visualButtonsInUse[GameKeySprites::Steal].get();
    ASSERT_TRUE(prompt);
    // Checked by the prompt's own step (the motor would drop the sneak in a whole frame).
    prompt->Update();
    EXPECT_FALSE(prompt->done);
    spot->actionPerformed = true;  // used: the prompt hides, and stays the boy's steal prompt
    prompt->Update();
    EXPECT_FALSE(prompt->done);
    // Hidden is not the same as retired: the picture is off, but done stays false, so the prompt
    // has not ended itself.
    EXPECT_FALSE(prompt->isImageEnabled);
}

}  // namespace
}  // namespace tavlin::test
