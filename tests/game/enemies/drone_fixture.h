#pragma once
// Drones for scenario tests: a drone made as the stages make it (helm, radar, controller), route
// points beside path points, and the children of the enemy fixture.
#include <string>

#include "game/enemies/ai_path_point.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drone_states.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {

class DroneTest : public EnemyTest {
protected:
    static constexpr float kDt = 0.05f;

    // A drone at (x, y) facing left, its cone pointing straight down, 60 degrees wide, 4 long.
    static DroneController* Drone(float x, float y, DroneController::DroneType type = DroneController::DroneType::Follow,
                                  const std::string& name = "Drone") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(kLayer);
        go->transform()->SetPosition({x, y, 0});
        auto* helm = go->AddComponent<DroneHelm>();
        helm->helmParameters = {4, 8, 0.2f, 0, 0, -1};
        auto* radar = go->AddComponent<DroneRadar>();
        radar->radarParams.spread = 60;
        radar->radarParams.range = 4;
        radar->radarParams.direction = 180;
        radar->radarParams.movementSpread = 90;
        auto* drone = go->AddComponent<DroneController>();
        drone->droneType = type;
        go->SetActive(true);
        return drone;
    }

    // A route point of kind T whose go-to point is (x, y).
    template <class T = DronePoint>
    static T* RoutePoint(float x, float y, const std::string& name = "Route point") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition({x, y + 1, 0});
        go->AddComponent<AI_Path_Point>()->snapToPath = false;
        T* point = go->AddComponent<T>();
        go->SetActive(true);
        return point;
    }

    static std::string DroneStateName(const DroneController* d) {
        const auto& s = d->stateMachine->currentMachineState();
        return s ? StateRegistry<DroneController>::NameOf(*s) : std::string("none");
    }
    template <class S> static S* DroneStateAs(const DroneController* d) {
        return dynamic_cast<S*>(d->stateMachine->currentMachineState().get());
    }
    static void Frames(int n) { Step(n, kDt); }
};

// Drones over flat ground, with the two children standing far to the left.
class DroneChildrenTest : public DroneTest {
protected:
    void SetUp() override {
        DroneTest::SetUp();
        Ground();
        boy = Walker("Boy", CharacterType::boy, true);
        girl = Walker("Girl", CharacterType::girl);
        boy->transform()->SetPosition({-40, 1, 0});
        girl->transform()->SetPosition({-42, 1, 0});
        Step(3);
    }
    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
};

}  // namespace tavlin::test
