#pragma once
// The two children with their shoulder bones as child objects, under a ready root, for the
// hold-hands geometry and the arm followers.
#include <string>

#include "engine/object/game_object.h"
#include "game/characters/hold_hands_pointer.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {

class HoldHandsTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        HoldHandsPointer::instance = nullptr;
    }

    static engine::GameObject* Part(engine::Transform* parent, const std::string& name, engine::Vector3 at) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetParent(parent, false);
        o->transform()->SetPosition(at);
        return o;
    }

    // The children at their root heights, with the girl's "plecy_02" and the boy's "korpus_2".
    void Children(float girlY, float boyY, engine::Vector3 girlShoulder, engine::Vector3 boyShoulder) {
        girl = Child("Girl", CharacterType::girl, false, girlShoulder.x, girlY);
        boy = Child("Boy", CharacterType::boy, true, boyShoulder.x, boyY);
        girlBone = Part(girl->transform(), HoldHandsPointer::kGirlShoulder, girlShoulder);
        boyBone = Part(boy->transform(), HoldHandsPointer::kBoyShoulder, boyShoulder);
    }

    template <class P = HoldHandsPointer>
    P* Pointer(const std::string& name = "HoldHands") {
        return engine::GameObject::Create(name)->AddComponent<P>();
    }

    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
    engine::GameObject* girlBone = nullptr;
    engine::GameObject* boyBone = nullptr;
};

}  // namespace tavlin::test
