#pragma once
// The two children on a long road under a ready root, with the scooter's action, truck and
// scooter (a sprite and a mesh under it) made in code; the input record is set by the test.
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/rides/state_bike.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {

class RideTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        Box("Road", {400, -1}, {900, 1});
        MakePair(0, -5);
        truck = engine::GameObject::Create("Truck");
        bike = engine::GameObject::Create("Scooter");
        bike->SetLayer(kLayer);
        bike->AddComponent<engine::MeshRenderer>();
        engine::GameObject* wheel = engine::GameObject::Create("Wheel");
        wheel->transform()->SetParent(bike->transform(), false);
        wheelSprite = wheel->AddComponent<engine::SpriteRenderer>();
        mount = engine::GameObject::Create("Mount")->AddComponent<GA_Get_On_Bike>();
        mount->truckSprite = truck;
        mount->bike = bike;
    }

    // The boy mounts; his chase.
    std::shared_ptr<State_Bike> Mount() {
        mount->Action(boy->gameObject());
        return Chase();
    }
    std::shared_ptr<State_Bike> Chase() const { return std::dynamic_pointer_cast<State_Bike>(boy->currentState()); }
    std::string StateOf(const CharacterControler* c) const { return StateClassOf(c->currentState().get()); }
    engine::Collider2D* BoyCollider() const { return boy->GetComponent<engine::Collider2D>(); }
    float TruckX() const { return truck->transform()->position().x; }
    void PutTruck(float x) { truck->transform()->SetPosition({x, 0, 0}); }

    engine::GameObject* truck = nullptr;
    engine::GameObject* bike = nullptr;
    engine::SpriteRenderer* wheelSprite = nullptr;
    GA_Get_On_Bike* mount = nullptr;
};

}  // namespace tavlin::test
