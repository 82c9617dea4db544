#pragma once
// Guards for scenario tests: a ready root, the two children made in code, flat ground on the
// walkers' layer, and guards built as the stages build them (body, box, ground follower, motor,
// controller, senses), with path points and orders placed beside them.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/core/state_registry.h"
#include "game/enemies/ai_behaviour_orders.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/enemy_states.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {

class EnemyTest : public ChildrenTest {
protected:
    static constexpr int kLayer = 16;

    // Flat ground from x -50 to 150 whose top is at y 0.
    static engine::GameObject* Ground() {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->SetLayer(kLayer);
        go->SetTag("Ground");
        go->transform()->SetPosition({50, -0.5f, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
        return go;
    }

    // A static box (a wall) by its centre and size.
    static engine::GameObject* Wall(const std::string& tag, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(tag + " wall");
        go->SetLayer(kLayer);
        go->SetTag(tag);
        go->transform()->SetPosition({center.x, center.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // A guard standing on the ground at x, facing right unless told otherwise; its first run
    // comes with the next frame.
    static EnemyController* Guard(float x, bool facingRight = true, const std::string& name = "Guard") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(kLayer);
        go->SetTag("Enemy");
        go->transform()->SetPosition({x, 1, 0});
        go->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1.6f});
        auto* vertical = go->AddComponent<VerticalMovement>();
        vertical->groundCheckOffset = {0, -1, 0};
        vertical->groundCheckRadius = 0.25f;
        auto* motor = go->AddComponent<CharacterMotor>();
        motor->acceleration = 30;
        motor->deceleration = 30;
        motor->maxSpeed = motor->currentmaxSpeed = motor->startingMaxSpeed = 3;
        motor->rectSwipeRight = {0, -0.8f, 0.6f, 1.6f};
        motor->rectSwipeLeft = {-0.6f, -0.8f, 0.6f, 1.6f};
        motor->toppleCheck = false;
        auto* senses = go->AddComponent<EnemySenses>();
        senses->seeingRange = {0, -1, 10, 3};
        senses->hearingRange = {-4, -1, 8, 3};
        senses->closeRange = {0, -1, 1, 3};
        senses->detectRange = {0, -1, 3, 3};
        auto* enemy = go->AddComponent<EnemyController>();
        if (!facingRight) go->transform()->SetLocalScale({-1, 1, 1});
        go->SetActive(true);
        return enemy;
    }

    // A path point at x on the ground, snapped to it.
    static AI_Path_Point* Point(float x, const std::string& name = "Point") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({x, 1, 0});
        auto* point = go->AddComponent<AI_Path_Point>();
        point->crossPoint = {x, 0};
        return point;
    }

    template <class T = AI_Behaviour>
    static T* Order(const std::string& name = "Order") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    static const StatePtr<EnemyController>& Current(const EnemyController* e) {
        return e->stateMachine->currentMachineState();
    }
    template <class S> static S* CurrentAs(const EnemyController* e) { return dynamic_cast<S*>(Current(e).get()); }
    static std::string CurrentName(const EnemyController* e) {
        return Current(e) ? StateRegistry<EnemyController>::NameOf(*Current(e)) : std::string("none");
    }
};

// A state that counts its calls and refuses to be left while `locked`.
class ProbeEnemyState : public State<EnemyController> {
public:
    int enters = 0, executes = 0, exits = 0;
    StatePtr<EnemyController> EnterState(EnemyController&) override {
        ++enters;
        return nullptr;
    }
    StatePtr<EnemyController> ExecuteState(EnemyController&) override {
        ++executes;
        return nullptr;
    }
    StatePtr<EnemyController> ExitState(EnemyController&) override {
        ++exits;
        return nullptr;
    }
};

}  // namespace tavlin::test
