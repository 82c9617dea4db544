#pragma once
// The touch layer under scripted fingers: a test input backend, a mobile platform, the layer
// with its stick, and a probe that polls the layer once per frame as the input manager does.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/test_input_backend.h"
#include "game/input/mobile_input.h"
#include "game/input/mobile_joystick.h"
#include "tests/engine_fixture.h"

namespace tavlin::test {

inline constexpr int kUp = engine::ToInt(engine::KeyCode::UpArrow);
inline constexpr int kDown = engine::ToInt(engine::KeyCode::DownArrow);
inline constexpr int kLeft = engine::ToInt(engine::KeyCode::LeftArrow);
inline constexpr int kRight = engine::ToInt(engine::KeyCode::RightArrow);
inline constexpr int kZ = engine::ToInt(engine::KeyCode::Z);
inline constexpr int kEscape = engine::ToInt(engine::KeyCode::Escape);

// Polls the layer in its own Update; created before or after the layer to pick the order.
class TouchProbe : public engine::Behaviour {
public:
    std::vector<int> watchedKeys;
    std::map<int, int> keyPolls;  // polls that saw each watched key code
    std::array<std::array<int, 3>, kGameKeyTypesCount> statusPolls{};

    int Polls(GameKeyTypes key, MobileGameKeyStatus status) const {
        return statusPolls[static_cast<size_t>(ToInt(key))][static_cast<size_t>(status)];
    }

    void Update() override {
        MobileInput* layer = MobileInput::Instance();
        if (!layer) return;
        for (int key : watchedKeys)
            if (layer->Contains(key)) ++keyPolls[key];
        for (int k = 0; k < kGameKeyTypesCount; ++k)
            for (int s = 0; s < 3; ++s)
                if (layer->CheckStatus(static_cast<GameKeyTypes>(k), static_cast<MobileGameKeyStatus>(s)))
                    ++statusPolls[static_cast<size_t>(k)][static_cast<size_t>(s)];
    }
};

class TouchTest : public engine::test::EngineTest {
protected:
    // A power of two, so that hold times add up exactly: 0.24 s falls between steps 30 and 31,
    // 0.25 s on step 32 and 3 s on step 384.
    static constexpr float kDt = 1.f / 128;
    static constexpr engine::Vector2 kStart{500, 500};

    void SetUp() override {
        EngineTest::SetUp();
        auto backend = std::make_unique<engine::TestInputBackend>();
        devices = backend.get();
        engine::Input::SetBackend(std::move(backend));
        engine::Application::SetMobilePlatform(true);
    }

    MobileInput* MakeLayer(bool withStick = true) {
        // The stick lives on the touch canvas, under the persistent layer object.
        engine::GameObject* object = engine::GameObject::Create("MobileInput");
        if (withStick) {
            engine::GameObject* canvas = engine::GameObject::Create("Stick");
            canvas->transform()->SetParent(object->transform(), false);
            stick = canvas->AddComponent<MobileJoystick>();
        }
        layer = object->AddComponent<MobileInput>();
        layer->mobileJoystick = stick;
        return layer;
    }
    TouchProbe* MakeProbe(std::vector<int> keys = {}) {
        TouchProbe* probe = engine::GameObject::Create("Probe")->AddComponent<TouchProbe>();
        probe->watchedKeys = std::move(keys);
        return probe;
    }

    static void Frame(int frames = 1, float dt = kDt) { Step(frames, dt); }
    void Down(int id, engine::Vector2 at = kStart) { devices->AddTouch(id, at); }
    void Move(int id, engine::Vector2 at) { devices->MoveTouch(id, at); }
    void Lift(int id) { devices->RemoveTouch(id); }
    // A quick tap: down for one step, lifted `offset` from where it went down.
    void Tap(int id, engine::Vector2 at = kStart, engine::Vector2 offset = {}) {
        Down(id, at);
        Frame();
        if (offset != engine::Vector2{}) {
            Move(id, at + offset);
            Frame();
        }
        Lift(id);
        Frame();
    }

    std::optional<MobileGameKeyStatus> Status(GameKeyTypes key) const {
        return layer->activeMobileGameKeys.StatusOf(key);
    }
    std::vector<int> HeldArrows() const {
        std::vector<int> held;
        for (int key : {kUp, kDown, kLeft, kRight})
            if (layer->Contains(key)) held.push_back(key);
        return held;
    }

    engine::TestInputBackend* devices = nullptr;
    MobileInput* layer = nullptr;
    MobileJoystick* stick = nullptr;
};

}  // namespace tavlin::test
