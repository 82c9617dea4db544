#pragma once
// Scenario scenes for walkers: a ready root, ground pieces, blocks, and walkers built of a body,
// a box, a ground follower, an optional topple probe and a motor, all on one layer.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_motor.h"
#include "game/characters/topplable.h"
#include "game/characters/vertical_movement.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

// Counts the motor's topple calls; answers CanSwitchToTopple with `allowed`.
class ToppleProbe : public engine::Behaviour, public ITopplable {
public:
    bool justToppeled = false;
    bool allowed = true;
    int topples = 0;
    void SetJustToppeled(bool value) override { justToppeled = value; }
    bool GetJustToppeled() override { return justToppeled; }
    bool CanSwitchToTopple() override { return allowed; }
    void SwitchToTopple() override {
        ++topples;
        justToppeled = true;
    }
};

class WalkerTest : public RootTest {
protected:
    static constexpr int kLayer = 16;

    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
        ASSERT_TRUE(TavlinGame::gameplayReady());
    }

    // A static box by its centre and size.
    static engine::GameObject* Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                                   const std::string& tag = "Ground") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kLayer);
        go->SetTag(tag);
        go->transform()->SetPosition({center.x, center.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    // A ground outline (a closed polygon) in world points.
    static engine::GameObject* Outline(const std::string& name, const std::vector<engine::Vector2>& points) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kLayer);
        go->SetTag("Ground");
        go->AddComponent<engine::PolygonCollider2D>()->SetPoints(points);
        return go;
    }

    struct Walker {
        engine::GameObject* go = nullptr;
        CharacterMotor* motor = nullptr;
        VerticalMovement* vertical = nullptr;
        ToppleProbe* probe = nullptr;
        engine::Rigidbody2D* body = nullptr;
        float x() const { return go->transform()->position().x; }
        float y() const { return go->transform()->position().y; }
    };

    // A walker whose foot point is 1 below its position; it looks 0.6 ahead for blocks and
    // 0.4 to 0.6 ahead, down to 0.3 below the foot, for ground.
    static Walker MakeWalker(engine::Vector2 at, bool topplable = true, const std::string& name = "Walker") {
        Walker w;
        w.go = engine::GameObject::Create(name);
        w.go->SetActive(false);
        w.go->SetLayer(kLayer);
        w.go->transform()->SetPosition({at.x, at.y, 0});
        w.body = w.go->AddComponent<engine::Rigidbody2D>();
        w.body->SetFreezeRotation(true);
        w.go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1.6f});
        w.vertical = w.go->AddComponent<VerticalMovement>();
        w.vertical->groundCheckOffset = {0, -1, 0};
        w.vertical->groundCheckRadius = 0.25f;
        if (topplable) w.probe = w.go->AddComponent<ToppleProbe>();
        w.motor = w.go->AddComponent<CharacterMotor>();
        w.motor->acceleration = 30;
        w.motor->deceleration = 10;
        w.motor->rectSwipeRight = {0, -0.8f, 0.6f, 1.6f};
        w.motor->rectSwipeLeft = {-0.6f, -0.8f, 0.6f, 1.6f};
        w.motor->checkToppleRight = {0.4f, -1.3f, 0.2f, 0.4f};
        w.motor->checkToppleLeft = {-0.6f, -1.3f, 0.2f, 0.4f};
        w.go->SetActive(true);
        return w;
    }

    // Holds the stick for a number of frames, asking the motor each frame as a state would.
    static void Walk(const Walker& w, float stick, int frames) {
        for (int i = 0; i < frames; ++i) {
            w.motor->Command_Move(stick);
            Step();
        }
    }
};

}  // namespace tavlin::test
