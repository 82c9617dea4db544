#pragma once
// Two children on kinematic bodies beside a trigger bus: the boy controlled in free movement,
// the girl waiting, as their first run leaves them.
#include <memory>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_controler.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace tavlin::test {

// Puts a child in a state whatever its present one allows.
template <class S, class... Args>
void ForceInto(CharacterControler* c, Args&&... args) {
    c->stateMachine->ForceState(std::make_shared<S>(std::forward<Args>(args)...));
}

class BusChildrenTest : public ScriptingTest {
protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        boy = MakeChild("Boy", CharacterType::boy, 20);
        girl = MakeChild("Girl", CharacterType::girl, 22);
        Step();
    }

    static CharacterControler* MakeChild(const char* name, CharacterType type, float x) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);  // its type is set before it registers
        o->SetTag("Player");
        o->transform()->SetPosition({x, 0, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        o->AddComponent<engine::BoxCollider2D>();
        auto* c = o->AddComponent<CharacterControler>();
        c->myType = type;
        o->SetActive(true);
        return c;
    }
    // Moves a child and lets physics report the contacts.
    void Place(CharacterControler* c, float x) {
        c->transform()->SetPosition({x, 0, 0});
        Step(2);
    }
    // A zone at x = 0 with a trigger box.
    template <class Z>
    Z* Zone(const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->AddComponent<engine::BoxCollider2D>();
        return o->AddComponent<Z>();
    }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
};

}  // namespace tavlin::test
