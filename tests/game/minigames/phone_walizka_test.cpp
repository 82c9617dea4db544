// The rotary phone's verification over two numbers and its blocked window, its empty number
// list, its dial dragged round by a pointer; the suitcase's items: a glide that slows by the
// frame time, a push refused at the edge of the movement area, one solve at a time, and an item
// taken, pushed and let go on the pad.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/minigame_starters.h"
#include "game/minigames/phone_minigame.h"
#include "game/minigames/walizka.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

class PhoneTest : public PadTest {
protected:
    PhoneMinigame* MakePhone() {
        GameObject* o = GameObject::Create("Phone");
        o->SetActive(false);
        auto* phone = o->AddComponent<PhoneMinigame>();
        for (int i = 0; i < 10; ++i) {
            phone->selections.emplace_back(Child(o, "PhoneNumber" + std::to_string(i), false)->AddComponent<engine::SpriteRenderer>());
            phone->litFields.emplace_back(Child(o, "Lit" + std::to_string(i), false)->AddComponent<engine::SpriteRenderer>());
            phone->litNumbers.emplace_back(Child(o, "Digit" + std::to_string(i), false)->AddComponent<engine::SpriteRenderer>());
        }
        o->SetActive(true);
        return phone;
    }
    GA_Start_Phone* Starter(PhoneMinigame* phone, std::vector<std::string> numbers) {
        auto* ga = GameObject::Create("Call")->AddComponent<GA_Start_Phone>();
        ga->phone = phone;
        for (const std::string& n : numbers) {
            PhoneParameters p;
            p.number = n;
            p.onRightNumber = GameObject::Create("Right" + n)->AddComponent<CountingAction>();
            p.onWrongNumber = GameObject::Create("Wrong" + n)->AddComponent<CountingAction>();
            ga->parameters.push_back(p);
        }
        return ga;
    }
    static int Runs(const engine::Ref<GameplayAction>& a) { return static_cast<CountingAction*>(a.get())->runs; }
};

TEST_F(PhoneTest, ANumberIsVerifiedASecondLaterAgainstEveryEntry) {
    PhoneMinigame* phone = MakePhone();
    GA_Start_Phone* ga = Starter(phone, {"21", "12"});
    ga->Action(boy->gameObject());
    EXPECT_EQ(StateOf(boy), "State_SolvePhone");
    EXPECT_FALSE(girl->canChangeTo);
    phone->AddNumber(2);
    phone->AddNumber(1);
    EXPECT_TRUE(phone->blocked());
    EXPECT_EQ(phone->phoneNumber, "21");
    EXPECT_TRUE(phone->IsUsed(1));
    Step(20);
    EXPECT_EQ(Runs(ga->parameters[0].onRightNumber), 0);  // not before the second is up
    Step(15);
    // The right number also runs the other entry's wrong action.
    EXPECT_EQ(Runs(ga->parameters[0].onRightNumber), 1);
    EXPECT_EQ(Runs(ga->parameters[1].onWrongNumber), 1);
    EXPECT_EQ(Runs(ga->parameters[1].onRightNumber), 0);
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_FALSE(phone->blocked());
}

// A dial of radius 2 round the origin, seen by an orthographic camera (108 pixels a unit, the
// origin at the screen's centre), its holes on round from 50 degrees, 27 apart, the finger
// stop at -30 degrees; each hole's object carries the box a press hits.
class PhoneDragTest : public PhoneTest {
protected:
    static constexpr float kRadius = 2;

    void SetUp() override {
        PhoneTest::SetUp();
        auto backend = std::make_unique<engine::TestInputBackend>();
        devices = backend.get();
        engine::Input::SetBackend(std::move(backend));
        GameObject* cam = GameObject::Create("Close Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::Input::SetBackend(nullptr);
        PhoneTest::TearDown();
    }

    static engine::Vector2 OnDial(float degrees) {
        const float a = degrees / 57.29578f;
        return {kRadius * std::cos(a), kRadius * std::sin(a)};
    }
    static engine::Vector2 Screen(engine::Vector2 world) { return {960 + 108 * world.x, 540 + 108 * world.y}; }
    static float HoleAngle(int hole) { return 50.f + 27.f * static_cast<float>(hole == 0 ? 9 : hole - 1); }

    PhoneMinigame* MakeDial() {
        GameObject* o = GameObject::Create("Phone");
        o->SetActive(false);
        auto* phone = o->AddComponent<PhoneMinigame>();
        GameObject* dial = Child(o, "Dial");
        phone->rotatingPart = dial;
        for (int i = 0; i < 10; ++i) {
            GameObject* hole = Child(dial, "PhoneNumber" + std::to_string(i));
            const engine::Vector2 at = OnDial(HoleAngle(i));
            hole->transform()->SetPosition({at.x, at.y, 0});
            hole->AddComponent<engine::BoxCollider3D>()->SetSize({0.4f, 0.4f, 0.4f});
            auto* ring = hole->AddComponent<engine::SpriteRenderer>();
            ring->SetEnabled(i == 0);
            phone->selections.emplace_back(ring);
            // The lit field lies on its hole: a press turns the dial from there.
            phone->litFields.emplace_back(Child(hole, "Lit" + std::to_string(i), false)->AddComponent<engine::SpriteRenderer>());
            phone->litNumbers.emplace_back(Child(o, "Digit" + std::to_string(i), false)->AddComponent<engine::SpriteRenderer>());
        }
        GameObject* stop = Child(o, "Stop");
        const engine::Vector2 at = OnDial(-30);
        stop->transform()->SetPosition({at.x, at.y, 0});
        auto* area = stop->AddComponent<engine::BoxCollider2D>();
        area->SetSize({0.8f, 0.8f});
        area->SetIsTrigger(true);
        phone->rotationDestination = area;
        o->SetActive(true);
        Step();
        return phone;
    }
    void Open(PhoneMinigame* phone, GA_Start_Phone* ga) {
        phone->Init(boy, ga);
        phone->_camera = camera;
    }
    // One frame of the touch path with the pointer at `degrees` on the dial.
    void Drag(PhoneMinigame* phone, float degrees, bool held) {
        const engine::Vector2 at = Screen(OnDial(degrees));
        devices->SetPointer(at);
        devices->SetMouseButton(0, held);
        Step();
        phone->DoUpdate(true);
    }
    // Presses the hole at `from` and drags it clockwise to `to` in steps of 10 degrees.
    void DragRound(PhoneMinigame* phone, float from, float to) {
        for (float a = from; a >= to; a -= 10) Drag(phone, a, true);
        Drag(phone, to, true);
    }
    void LetGo(PhoneMinigame* phone, float degrees, int frames) {
        for (int i = 0; i < frames; ++i) Drag(phone, degrees, false);
    }

    engine::TestInputBackend* devices = nullptr;
    engine::Camera* camera = nullptr;
};

// Hiding a ring once switched off its hole's collider too, so from the second opening on only
// the first hole could be pressed.
TEST_F(PhoneDragTest, AHoleDraggedToTheStopIsDialledOnceTheDialIsBack) {
    PhoneMinigame* phone = MakeDial();
    GA_Start_Phone* ga = Starter(phone, {"38"});
    Open(phone, ga);
    phone->Stop();
    Open(phone, ga);
    const float three = HoleAngle(3);
    DragRound(phone, three, -60);
    EXPECT_EQ(phone->currentlySelectedID, 3);
    EXPECT_TRUE(phone->selections[3]->enabled());
    EXPECT_FALSE(phone->selections[0]->enabled());
    EXPECT_TRUE(phone->rotatedToTarget);
    // Held at the stop: 8 degrees short of it, however far the finger goes on.
    EXPECT_NEAR(phone->DialAngle(), 360 - (three + 30 - 8), 0.5f);
    EXPECT_EQ(phone->phoneNumber, "");
    LetGo(phone, -60, 40);
    EXPECT_NEAR(phone->DialAngle(), 0, 0.01f);
    EXPECT_EQ(phone->phoneNumber, "3");
    EXPECT_TRUE(phone->litFields[3]->gameObject()->activeSelf());
    EXPECT_FALSE(phone->rotatedToTarget);
}

TEST_F(PhoneDragTest, ADialLetGoBeforeTheStopRunsBackWithoutADigit) {
    PhoneMinigame* phone = MakeDial();
    Open(phone, Starter(phone, {"38"}));
    const float eight = HoleAngle(8);
    DragRound(phone, eight, eight - 90);
    EXPECT_EQ(phone->currentlySelectedID, 8);
    EXPECT_FALSE(phone->rotatedToTarget);
    EXPECT_NEAR(phone->DialAngle(), 270, 0.5f);
    LetGo(phone, eight - 90, 40);
    EXPECT_NEAR(phone->DialAngle(), 0, 0.01f);
    EXPECT_EQ(phone->phoneNumber, "");
    EXPECT_FALSE(phone->litFields[8]->gameObject()->activeSelf());
}

TEST_F(PhoneTest, AWrongNumberClearsTheDialAndAnEmptyListNeverVerifies) {
    PhoneMinigame* phone = MakePhone();
    GA_Start_Phone* ga = Starter(phone, {"12"});
    ga->Action(boy->gameObject());
    phone->AddNumber(3);
    phone->AddNumber(4);
    Step(35);
    EXPECT_EQ(Runs(ga->parameters[0].onWrongNumber), 1);
    EXPECT_EQ(phone->phoneNumber, "");
    EXPECT_FALSE(phone->litFields[3]->gameObject()->activeSelf());
    EXPECT_EQ(StateOf(boy), "State_SolvePhone");
    phone->Stop();

    engine::LogCapture log;
    GA_Start_Phone* none = Starter(phone, {});
    none->Action(boy->gameObject());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no numbers"));
    phone->AddNumber(1);
    EXPECT_FALSE(phone->_blocked);
    Step(35);
    EXPECT_EQ(StateOf(boy), "State_SolvePhone");
}

class WalizkaTest : public PadTest {
protected:
    // An item at x whose movement area is a circle of `radius` around it and whose target lies
    // 1 unit to its right.
    WalizkaItem* Item(Walizka* w, float x, float radius) {
        GameObject* o = GameObject::Create("Item");
        o->transform()->SetParent(w->transform(), false);
        o->transform()->SetPosition({x, 0, 0});
        auto* item = o->AddComponent<WalizkaItem>();
        item->movingPart = Child(o, "Moving")->transform();
        GameObject* area = GameObject::Create("Area");
        area->transform()->SetPosition({x, 0, 0});
        auto* circle = area->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(true);
        item->movementBoundaries = circle;
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({x + 1, 0, 0});
        auto* box = target->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.2f, 0.2f});
        item->lerpBoundaries = box;
        w->items.emplace_back(item);
        return item;
    }
    Walizka* MakeWalizka(int items, float radius = 2) {
        GameObject* o = GameObject::Create("Suitcase");
        o->SetActive(false);
        auto* w = o->AddComponent<Walizka>();
        w->speedMultiplier = 0.1f;
        w->itemsDeacceleration = 1;
        for (int i = 0; i < items; ++i) Item(w, 5.f * i, radius);
        o->SetActive(true);
        Step(3);
        return w;
    }
    static float X(WalizkaItem* item) { return item->movingPart->position().x - item->transform()->position().x; }
};

TEST_F(WalizkaTest, AReleasedItemGlidesOnAndSlowsByTheFrameTime) {
    Walizka* w = MakeWalizka(1);
    WalizkaItem* item = w->items[0].get();
    item->AddSpeed({0.05f, 0});
    EXPECT_FLOAT_EQ(item->currentSpeed.x, 0.05f);
    Step();  // moves and keeps its speed: it was pushed this frame
    Step();  // moves and slows
    const float dt = engine::Time::deltaTime();
    EXPECT_NEAR(item->currentSpeed.x, 0.05f - dt, 1e-5f);
    Step(3);
    EXPECT_EQ(item->currentSpeed.x, 0.f);
    EXPECT_NEAR(X(item), 0.05f + 0.05f + (0.05f - dt), 1e-4f);
    // An axis at top speed takes no push, not even against it.
    item->AddSpeed({1, 0});
    EXPECT_FLOAT_EQ(item->currentSpeed.x, 0.1f);
    item->AddSpeed({-1, 0});
    EXPECT_FLOAT_EQ(item->currentSpeed.x, 0.1f);
}

TEST_F(WalizkaTest, APushPastTheMovementAreaStopsTheItemDead) {
    Walizka* w = MakeWalizka(1, 0.15f);
    WalizkaItem* item = w->items[0].get();
    item->Move({0.1f, 0});
    EXPECT_NEAR(X(item), 0.1f, 1e-5f);
    item->currentSpeed = {0.1f, 0, 0};
    item->Move({0.1f, 0});
    EXPECT_NEAR(X(item), 0.1f, 1e-5f);
    EXPECT_EQ(item->currentSpeed.x, 0.f);
}

// Through the child's state on the pad: the action key takes hold of the item, the stick held
// with it pushes, letting go glides on and slows to a stop.
TEST_F(WalizkaTest, AnItemTakenPushedAndLetGoGlidesToAStop) {
    Walizka* w = MakeWalizka(1);
    WalizkaItem* item = w->items[0].get();
    GameObject* moving = item->movingPart->gameObject();
    item->openHand = Child(moving, "Open", false)->AddComponent<engine::SpriteRenderer>();
    item->closedHand = Child(moving, "Closed", false)->AddComponent<engine::SpriteRenderer>();
    item->itemPutDown = Child(moving, "Down")->AddComponent<engine::SpriteRenderer>();
    item->itemPickedUp = Child(moving, "Up", false)->AddComponent<engine::SpriteRenderer>();
    auto* open = GameObject::Create("Open")->AddComponent<GA_Walizka>();
    open->walizka = w;
    open->Action(boy->gameObject());
    ASSERT_EQ(StateOf(boy), "State_SolveWalizka");
    EXPECT_FALSE(girl->canChangeTo);
    Step(8);  // past the wait after the opening
    // The pad's frames are run by hand: the root's own step would take the touch path here.
    ChildStatePtr state = boy->currentState();
    auto frame = [&](const InputFlags& flags) {
        UseTouch(false);
        MakeInput(flags);
        if (ChildStatePtr next = state->ExecuteState(*boy)) boy->stateMachine->SwitchState(next);
        item->Update();
    };
    EXPECT_EQ(StateOf(boy), "State_SolveWalizka");
    EXPECT_FALSE(w->blocked());
    frame({.actionButtonDown = true});
    EXPECT_TRUE(item->closedHand->gameObject()->activeSelf());
    EXPECT_TRUE(item->itemPickedUp->gameObject()->activeSelf());
    EXPECT_FALSE(item->itemPutDown->gameObject()->activeSelf());
    for (int i = 0; i < 5; ++i) frame({.leftStick = {1, 0}, .actionButtonHold = true});
    const float dt = engine::Time::deltaTime();
    // Five pushes of dt x 0.1 each, the item moving by its speed every frame.
    EXPECT_NEAR(item->currentSpeed.x, 5 * dt * 0.1f, 1e-5f);
    EXPECT_NEAR(X(item), 15 * dt * 0.1f, 1e-4f);
    frame({.actionButtonUp = true});
    EXPECT_FALSE(item->closedHand->gameObject()->activeSelf());
    EXPECT_TRUE(item->openHand->gameObject()->activeSelf());
    EXPECT_TRUE(item->itemPutDown->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i) frame({});
    EXPECT_EQ(item->currentSpeed.x, 0.f);
    EXPECT_NEAR(X(item), 20 * dt * 0.1f, 1e-4f);  // one more frame at its last speed
    EXPECT_FALSE(item->solved);
    frame({.specialActionDown = true});
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_NEAR(X(item), 0, 1e-5f);  // leaving puts the items back
}

TEST_F(WalizkaTest, OnlyOneItemSolvesAtATime) {
    Walizka* w = MakeWalizka(2);
    WalizkaItem* a = w->items[0].get();
    WalizkaItem* b = w->items[1].get();
    a->Move({1, 0});
    EXPECT_TRUE(w->_blocked);
    const float slowed = a->deaccelerationRate;
    EXPECT_FLOAT_EQ(slowed, 0.05f);
    b->Move({1, 0});  // in its target, but the first one still fades
    EXPECT_FLOAT_EQ(b->deaccelerationRate, 1.f);
    a->FadeEnded();
    EXPECT_TRUE(a->solved);
    EXPECT_FALSE(w->_blocked);
    EXPECT_EQ(w->currentlySelectedID, 1);  // the next item still in place
    b->Move({0.01f, 0});
    EXPECT_TRUE(w->_blocked);
    b->FadeEnded();
    EXPECT_TRUE(w->solved);
    // A solved suitcase is not opened again.
    auto* open = GameObject::Create("Open")->AddComponent<GA_Walizka>();
    open->walizka = w;
    engine::LogCapture log;
    open->Action(boy->gameObject());
    EXPECT_TRUE(log.Contains("is solved already"));
    EXPECT_NE(StateOf(boy), "State_SolveWalizka");
}

}  // namespace
}  // namespace tavlin::test
