// Chests and carts: the cart's own blockers, the chest record, climbable chests joining their
// tops, the walk into a cart, hiding in it and its record, and the change place.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/disguise_states.h"
#include "game/character_states/ledges.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_to_box.h"
#include "game/character_states/state_go_to_change_wait.h"
#include "game/character_states/state_open_close_box.h"
#include "game/characters/character_controler.h"
#include "game/characters/disguise_controller.h"
#include "game/mechanisms/chest.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

// Keeps a count rather than a flag, so a test can tell an action that ran once from one that ran
// for each child.
class CartCountingAction : public GameplayAction {
public:
    int performed = 0;
    void PerformedAction() override { ++performed; }
};

// Adds cart helpers to the boy, girl and input helpers of the base fixture. A test calls MakePair
// before it uses boy or girl. Tests that only look at a chest's own data skip the pair.
class CartsTest : public PairTest {
protected:
    // The cart stands on y 0 with its two entry points mirrored 1.5 to the left and right. The two
    // sound names are the ones the hiding test counts through Posts, so they must stay in step
    // with it.
    Cart* MakeCart(float x) {
        engine::GameObject* o = engine::GameObject::Create("Cart");
        o->SetTag("Chest");
        o->transform()->SetPosition({x, 0, 0});
        auto* cart = o->AddComponent<Cart>();
        cart->pointOfEnter = {-1.5f, 0, 0};
        cart->pointOfEnter2 = {1.5f, 0, 0};
        cart->soundEventOnChestEnter = "Play_cart_in";
        cart->soundEventOnChestExit = "Play_cart_out";
        return cart;
    }
    // The tests pass the returned collider to the cart's trigger methods themselves, so a contact
    // needs no physics step. The tag is a parameter because it decides whether the cart counts the
    // box.
    static engine::Collider2D* Block(const std::string& name, float x, const std::string& tag = "Block") {
        return Box(name, {x, 3}, {0.2f, 0.2f}, tag)->GetComponent<engine::BoxCollider2D>();
    }
    // Compares states by class name, so a failed check prints which state the child was really in.
    static std::string StateOf(const CharacterControler* c) { return StateClassOf(c->currentState().get()); }
};

// Both blocks stand to the right of the cart at 0, at x 1 and 2. The "Player" box stands at -1, so
// if it were counted it would show as a third entry with the opposite direction.
TEST_F(CartsTest, ACartIsBlockedUntilItsLastBlockLeavesAndForgetsSwitchedOffOnes) {
    Cart* cart = MakeCart(0);
    engine::Collider2D* near = Block("Near", 1);
    engine::Collider2D* far = Block("Far", 2);
    engine::Collider2D* child = Block("Child", -1, "Player");
    cart->OnTriggerEnter2D(near);
    cart->OnTriggerEnter2D(far);
    cart->OnTriggerEnter2D(near);
    cart->OnTriggerEnter2D(child);
    ASSERT_EQ(cart->blockers.size(), 2u) << "blocks only, each once";
    // hitDirection runs parallel to blockers, one sign per entry: blocks at 1 and 2 against a cart
    // at 0 give 1 and 1. The second contact with the near block must add to neither list.
    EXPECT_EQ(cart->hitDirection, (std::vector<float>{1, 1}));
    EXPECT_TRUE(cart->BlockedTowards(1));
    EXPECT_FALSE(cart->BlockedTowards(-1));
    cart->OnTriggerExit2D(near);
    EXPECT_TRUE(cart->isNearBlock) << "the far block still touches";
    cart->OnTriggerExit2D(far);
    EXPECT_FALSE(cart->isNearBlock);

    cart->OnTriggerEnter2D(near);
    // Switching the collider off is followed by no exit call here, so the cart has to notice it
    // during its own step. Both lists must shrink together or their entries would no longer match.
    near->SetEnabled(false);
    Step();
    EXPECT_TRUE(cart->blockers.empty()) << "dropped without an exit contact";
    EXPECT_TRUE(cart->hitDirection.empty());
}

TEST_F(CartsTest, AChestRecordsItsOpenFlagAndAnEmptyTextClosesIt) {
    Cart* cart = MakeCart(0);
    cart->open = true;
    EXPECT_EQ(cart->ProcessSave(), R"({"open":true})");
    cart->RestoreFromSave(R"({"open":false})");
    EXPECT_FALSE(cart->open);
    // Set again because the restore above left the flag false, and the next restore would then
    // have nothing to change.
    cart->open = true;
    cart->RestoreFromSave("");
    EXPECT_FALSE(cart->open);
    cart->Open();
    EXPECT_FALSE(cart->open) << "a cart only animates";
}

// The boy enters the same state twice on one chest, first when it may change and then when it may
// not. The girl is 20 units away and plays no part.
TEST_F(CartsTest, OpenCloseToggleTheChestOrGoBackAtOnceWhenItCannotChange) {
    MakePair(0, 20);
    auto* chest = engine::GameObject::Create("Box")->AddComponent<Chest>();
    chest->openTime = 0.25f;
    // The chest flips as the state is entered, before any step. Only the return to free movement
    // waits for the chest's open time.
    boy->stateMachine->SwitchState(std::make_shared<State_OpenCloseBox>(chest));
    EXPECT_TRUE(chest->open);
    EXPECT_EQ(StateOf(boy), "State_OpenCloseBox");
    // Four steps of 0.125 make 0.5 seconds, twice the 0.25 the chest takes, so the exact frame of
    // the return does not matter.
    Step(4, 0.125f);
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    // With the change refused, the state hands back during the switch itself, without a step. The
    // chest stays open from the first round, which shows that it was not toggled.
    chest->canChange = false;
    boy->stateMachine->SwitchState(std::make_shared<State_OpenCloseBox>(chest));
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_TRUE(chest->open);
}

// Two climbable chests side by side, each with a top and a high edge on either side.
constexpr const char* kClimbableChests = R"({"name": "chests", "objects": [
  {"id": "a", "name": "ChestA", "tag": "ClimbableChest", "transform": {"position": [0, 5, 0]}, "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": 0, "gravityScale": 0}},
    {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
    {"type": "ClimbableChest"}]},
  {"id": "a-top", "name": "TopA", "parent": "a", "components": [
    {"type": "UpLedge", "id": "a-up", "fields": {"leftLedge": {"$ref": "a-l"}, "rightLedge": {"$ref": "a-r"}}}]},
  {"id": "a-left", "name": "LeftA", "parent": "a", "components": [
    {"type": "DownLedge", "id": "a-l", "fields": {"high": true, "target": {"$ref": "a-up"}}}]},
  {"id": "a-right", "name": "RightA", "parent": "a", "components": [
    {"type": "DownLedge", "id": "a-r", "fields": {"high": true, "target": {"$ref": "a-up"}}}]},
  {"id": "b", "name": "ChestB", "tag": "ClimbableChest", "transform": {"position": [1.9, 5, 0]}, "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": 1}},
    {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
    {"type": "ClimbableChest"}]},
  {"id": "b-top", "name": "TopB", "parent": "b", "components": [
    {"type": "UpLedge", "id": "b-up", "fields": {"leftLedge": {"$ref": "b-l"}, "rightLedge": {"$ref": "b-r"}}}]},
  {"id": "b-left", "name": "LeftB", "parent": "b", "components": [
    {"type": "DownLedge", "id": "b-l", "fields": {"high": true, "target": {"$ref": "b-up"}}}]},
  {"id": "b-right", "name": "RightB", "parent": "b", "components": [
    {"type": "DownLedge", "id": "b-r", "fields": {"high": true, "target": {"$ref": "b-up"}}}]}]})";

TEST_F(CartsTest, ClimbableChestsPushedTogetherLinkTheirFacingEdgesAndPartAgain) {
    LoadSceneText(kClimbableChests);
    Step(3);
    // Looks the edge up by object name on each call. The name must be one from the scene above,
    // because the result is used without a null check.
    auto ledge = [](const char* name) { return engine::GameObject::Find(name)->GetComponent<DownLedge>(); };
    EXPECT_EQ(ledge("RightA")->nearLedge.get(), ledge("LeftB"));
    EXPECT_EQ(ledge("LeftB")->nearLedge.get(), ledge("RightA"));
    EXPECT_FALSE(ledge("RightA")->currentlyHigh);
    EXPECT_EQ(ledge("LeftA")->nearLedge.get(), nullptr) << "the outer edges stay their own";
    // At 8 the second chest covers 7 to 9, well clear of A's right side at 1, so the contact ends
    // and both facing edges must drop their link.
    engine::GameObject::Find("ChestB")->transform()->SetPosition({8, 5, 0});
    Step(3);
    EXPECT_EQ(ledge("RightA")->nearLedge.get(), nullptr);
    EXPECT_TRUE(ledge("RightA")->currentlyHigh) << "back to its own high setting";
    EXPECT_EQ(ledge("LeftB")->nearLedge.get(), nullptr);
}

// Follows one hiding from start to end: the walk from 0 to the cart at 4, the ride, and the exit.
// The checks build on each other, since getting out needs the control that hiding gave away.
TEST_F(CartsTest, TheGirlWalksToTheCartJumpsInHidesAndHandsControlToTheBoy) {
    MakePair(20, 0, false);
    Cart* cart = MakeCart(4);
    girl->stateMachine->SwitchState(std::make_shared<State_GetToBox>(1.2f, cart, false));
    // Counted before any step, so the sound belongs to entering the state and not to the arrival
    // at the cart.
    EXPECT_EQ(Posts("Play_cart_in", "Cart"), 1);
    // The limit of 120 frames makes a walk that never arrives fail at the next assertion instead
    // of looping for ever.
    for (int i = 0; i < 120 && StateOf(girl) == "State_GetToBox"; ++i) Step();
    ASSERT_EQ(StateOf(girl), "State_ChestHide");
    Step();
    EXPECT_NEAR(X(girl), 4, 1e-3f) << "carried at the cart, 2 above it";
    EXPECT_NEAR(girl->transform()->position().y, 2, 1e-3f);
    EXPECT_TRUE(girl->myState.isHiding);
    EXPECT_FALSE(girl->myState.isControlled);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_FALSE(girl->GetComponentInChildren<engine::MeshRenderer>(true)->enabled());

    cart->transform()->SetPosition({6, 0, 0});
    Step();
    EXPECT_NEAR(X(girl), 6, 1e-3f) << "moves with the cart";
    // The stick stays held up through the switch of control below. The same input that did nothing
    // for three steps gets her out on the first step after she is the controlled child.
    Hold({.leftStick = {0, 1}});
    Step(3);
    EXPECT_EQ(StateOf(girl), "State_ChestHide") << "only the controlled child gets out";
    CharacterControler::ManualSwitch(boy, girl, false);
    Step();
    Hold({});
    EXPECT_EQ(StateOf(girl), "State_WaitAndExecute");
    // Cart::Open leaves this flag alone, as the record test shows, so it was set by something
    // other than that call.
    EXPECT_TRUE(cart->open);
    EXPECT_FALSE(girl->myState.isHiding);
    // That is 2.5 to the right of the cart's present x of 6. Measured from 4, where she got in, it
    // would be 6.5.
    EXPECT_NEAR(X(girl), 8.5f, 1e-3f) << "put down beside the cart";
    EXPECT_EQ(Posts("Play_cart_out", "Cart"), 1);
    EXPECT_TRUE(girl->GetComponentInChildren<engine::MeshRenderer>(true)->enabled());
}

TEST_F(CartsTest, TheHidingRecordNamesItsThreeObjectsAndARestoreWithoutItsCartFallsBack) {
    MakePair(20, 0, false);
    Cart* cart = MakeCart(4);
    State_ChestHide hidden(cart);
    const std::string e = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";
    // Comparing the whole text fixes the order of the keys as well as their values.
    EXPECT_EQ(hidden.ProcessSave(), R"({"lastParentID":)" + e + R"(,"myChestID":)" + e + R"(,"ownerID":)" + e + "}");

    // A restore forces the state again: hidden again, control to the other child.
    auto again = std::make_shared<State_ChestHide>(cart);
    // Control is put on the girl by hand first, so finding it on the boy afterwards proves that
    // the forced state passed it on.
    girl->myState.isControlled = true;
    boy->myState.isControlled = false;
    girl->stateMachine->ForceState(again);
    Step();
    EXPECT_TRUE(girl->myState.isHiding);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_EQ(girl->transform()->parent(), cart->transform());

    // The default constructor leaves the objects to the record. Ids that match nothing leave the
    // chest null, and entering the state must then log an error and release the child, not leave
    // him hidden.
    auto lost = std::make_shared<State_ChestHide>();
    lost->RestoreFromSave(R"({"lastParentID":{"t1":"gone","t2":"gone"},"myChestID":{"t1":"gone","t2":"gone"},"ownerID":{"t1":"gone","t2":"gone"}})");
    EXPECT_EQ(lost->myChest.get(), nullptr);
    engine::LogCapture log;
    boy->stateMachine->ForceState(lost);
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no chest"));
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_FALSE(boy->myState.isHiding);
}

// Both children enter the same state for the same place, one after the other. The disguise must
// start from the second arrival, and its action must run once for the pair, not once per child.
TEST_F(CartsTest, TheSecondChildToWaitAtTheChangePlaceStartsTheDisguise) {
    MakePair(0, 2);
    auto* disguise = engine::GameObject::Create("Disguise")->AddComponent<DisguiseController>();
    auto* place = engine::GameObject::Create("Place")->AddComponent<ChangePlace>();
    place->disguiseController = disguise;
    auto* onDisguise = engine::GameObject::Create("On disguise")->AddComponent<CartCountingAction>();
    place->onDisquise = onDisguise;
    girl->stateMachine->SwitchState(std::make_shared<State_GoToChangeWait>(place));
    boy->stateMachine->SwitchState(std::make_shared<State_GoToChangeWait>(place));
    EXPECT_TRUE(girl->myState.isHiding);
    Step(2);
    EXPECT_EQ(StateOf(girl), "State_ChangeWait");
    EXPECT_EQ(StateOf(boy), "State_ChangeWait");
    EXPECT_NE(dynamic_cast<Disguise_State_PutOn*>(disguise->stateMachine.currentMachineState().get()), nullptr);
    EXPECT_EQ(onDisguise->performed, 1);

    // Alone, the first child hands control over and nothing goes on.
    SetUp();
    // Made again after SetUp, so boy and girl are the new pair. The girl is 20 units away and
    // never sent to the place, which leaves the boy waiting alone.
    MakePair(0, 20);
    auto* lonely = engine::GameObject::Create("Place")->AddComponent<ChangePlace>();
    boy->stateMachine->SwitchState(std::make_shared<State_GoToChangeWait>(lonely));
    Step(3);
    EXPECT_EQ(StateOf(boy), "State_ChangeWait");
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
}

}  // namespace
}  // namespace tavlin::test
