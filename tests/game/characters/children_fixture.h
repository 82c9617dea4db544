#pragma once
// The two children under a ready root, made from inline scene text, and the trigger zones they
// touch (contacts are handed to the controller directly, without physics).
#include "tests/game/hud/prompt_pool_fixture.h"
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_controler.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

class ChildrenTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }

    // A child at (x, y); its first-run routine runs with the next frame.
    CharacterControler* Child(const std::string& name, CharacterType type, bool controlled = false, float x = 0,
                              float y = 0, const std::string& extraState = "") {
        std::string json = R"({"name": "t", "objects": [{"id": ")" + name + R"(", "name": ")" + name +
                           R"(", "tag": "Player", "transform": {"position": [)" + std::to_string(x) + ", " +
                           std::to_string(y) + R"(, 0]}, "components": [
            {"type": "CharacterControler", "fields": {"myType": )" +
                           std::to_string(static_cast<int>(type)) + R"(, "myState": {"isControlled": )" +
                           (controlled ? "true" : "false") + extraState + "}}}]}]}";
        auto roots = LoadSceneText(json);
        return roots.empty() ? nullptr : roots[0]->GetComponent<CharacterControler>();
    }
    CharacterControler* Boy(bool controlled = false, float x = 0) { return Child("Boy", CharacterType::boy, controlled, x); }
    CharacterControler* Girl(bool controlled = false, float x = 0) { return Child("Girl", CharacterType::girl, controlled, x); }

    // A child with a body, a motor and its own collider, made in code.
    CharacterControler* Walker(const std::string& name, CharacterType type, bool controlled = false) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetTag("Player");
        o->SetActive(false);  // its fields are set before it is created
        o->AddComponent<engine::Rigidbody2D>();
        CharacterMotor* motor = o->AddComponent<CharacterMotor>();
        o->AddComponent<engine::BoxCollider2D>();
        CharacterControler* c = o->AddComponent<CharacterControler>();
        c->myType = type;
        c->movement = motor;
        c->myState.isControlled = controlled;
        o->SetActive(true);
        return c;
    }

    // A trigger zone with a tag at (x, y); T is its interactive component.
    template <class T = engine::Behaviour>
    T* Zone(const std::string& tag, float x = 0, float y = 0, const std::string& name = "Zone") {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetTag(tag);
        o->transform()->SetPosition({x, y, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        if constexpr (std::is_same_v<T, engine::Behaviour>) return nullptr;
        else return o->AddComponent<T>();
    }
    static engine::Collider2D* ColliderOf(engine::Component* c) { return c->GetComponent<engine::Collider2D>(); }

    SpriteCanvasEnabler* PromptPool() {
        return MakePromptPool();
    }
};

}  // namespace tavlin::test
