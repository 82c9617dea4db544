#pragma once
// Builders for UI tests: canvases and rects on a 1920 x 1080 screen, and a pointer driven
// through the test input backend (one call is one frame of input, processed by the event
// system at once).
#include <memory>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine_fixture.h"

namespace engine::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetScreenSize(1920, 1080);
        auto backend = std::make_unique<TestInputBackend>();
        input_ = backend.get();
        Input::SetBackend(std::move(backend));
    }
    void TearDown() override {
        Input::Reset();
        Application::SetScreenSize(1920, 1080);
        EngineTest::TearDown();
    }

    static Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetUIRect(true);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A rect centred at `at` (canvas units from the parent's centre) of the given size.
    static GameObject* MakeRect(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->SetUIRect(true);
        go->transform()->SetParent(parent, false);
        go->transform()->SetAnchoredPosition(at);
        go->transform()->SetSizeDelta(size);
        return go;
    }
    static Image* MakeImage(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        return MakeRect(name, parent, at, size)->AddComponent<Image>();
    }
    EventSystem* MakeEventSystem() {
        GameObject* go = GameObject::Create("EventSystem");
        EventSystem* es = go->AddComponent<EventSystem>();
        go->AddComponent<StandaloneInputModule>();
        return es;
    }

    // One frame of mouse input at a screen point, then the event system's processing.
    void Mouse(Vector2 at, bool held) {
        input_->SetPointer(at);
        input_->SetMouseButton(0, held);
        Frame();
    }
    void Frame() {
        Input::Update(1.f / 30);
        if (EventSystem* es = EventSystem::current()) es->Process();
    }
    void Click(Vector2 at) {
        Mouse(at, true);
        Mouse(at, false);
    }

    TestInputBackend* input_ = nullptr;
};

}  // namespace engine::test
