// The rotary phone's verification over two numbers and its blocked window, its empty number
// list; the suitcase's items: a glide that slows by the frame time, a push refused at the edge
// of the movement area, and one solve at a time.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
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
