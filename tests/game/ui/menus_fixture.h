#pragma once
// Menu tests: a ready root with its canvases, the pause key's and main menu's canvas
// operations on the switcher, an event system, and the touch layer.
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/input/mobile_input.h"
#include "game/ui/back_button.h"
#include "game/ui/debug_canvas.h"
#include "game/ui/extras_manager.h"
#include "tests/game/input/input_fixture.h"

namespace tavlin::test {

class MenusTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        input = MakeInputRoot();
        // Kept across the tests' scene changes, as the persistent root keeps them.
        for (const char* name : {"EventSystem", "Touch", "Extras"}) {
            engine::GameObject* o = engine::GameObject::Create(name);
            engine::DontDestroyOnLoad(o);
            if (name[0] == 'E' && name[1] == 'v') o->AddComponent<engine::EventSystem>();
            if (name[0] == 'T') o->AddComponent<MobileInput>();
            if (name[0] == 'E' && name[1] == 'x') o->AddComponent<ExtrasManager>();
        }
        pause = switcher->gameObject()->AddComponent<DebugCanvas>();
        menu = switcher->gameObject()->AddComponent<UnloadableDebugCanvas>();
        Step();
    }

    // A canvas under the switcher with a button (a back button when asked).
    engine::GameObject* AddCanvas(const std::string& name, bool backButton = false, bool active = false) {
        engine::GameObject* canvas = engine::GameObject::Create(name);
        canvas->transform()->SetParent(switcher->transform(), false);
        canvas->SetActive(active);
        switcher->canvases.emplace_back(canvas);
        engine::GameObject* b = engine::GameObject::Create(name + "Back");
        b->transform()->SetParent(canvas->transform(), false);
        auto* button = b->AddComponent<engine::Button>();
        if (backButton) b->AddComponent<BackButton>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return canvas;
    }

    static engine::GameObject* Selected() {
        auto* events = engine::EventSystem::current();
        return events ? events->currentSelectedGameObject() : nullptr;
    }

    InputManager* input = nullptr;
    DebugCanvas* pause = nullptr;
    UnloadableDebugCanvas* menu = nullptr;
    std::vector<std::string> pressed;
};

}  // namespace tavlin::test
