#pragma once
// A persistent root as scene 0 carries it: the stage loader, TavlinGame and the input manager
// on one object, and the canvas switcher with its menu canvases among its children.
#include <string>

#include "engine/scene/scene_data.h"
#include "engine/scene/scene_manager.h"
#include "game/tavlin_game.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/ui/canvas_switcher.h"
#include "tests/engine_fixture.h"

namespace tavlin::test {

class RootTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }

    struct Parts {
        bool stageLoader = true;
        bool inputManager = true;
        bool switcher = true;
    };

    // Builds the root; its first run (and the end of booting) comes with the next frame.
    TavlinGame* MakeRoot(Parts parts) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        // The stage loader registers first, so the root's own gate computation finds it.
        if (parts.stageLoader) root->AddComponent<StageLoader>();
        TavlinGame* game = root->AddComponent<TavlinGame>();
        if (parts.inputManager) root->AddComponent<InputManager>();
        if (parts.switcher) {
            engine::GameObject* menus = engine::GameObject::Create("Canvases");
            menus->transform()->SetParent(root->transform(), false);
            switcher = menus->AddComponent<CanvasSwitcher>();
            for (const char* name : {"PauseMenu", "OptionsCanvas", "MenuExitConfirmationCanvas"}) {
                engine::GameObject* canvas = engine::GameObject::Create(name);
                canvas->transform()->SetParent(menus->transform(), false);
                canvas->SetActive(false);
                switcher->canvases.emplace_back(canvas);
            }
        }
        return game;
    }
    TavlinGame* MakeRoot() { return MakeRoot(Parts{}); }

    // A root that has finished booting.
    TavlinGame* MakeReadyRoot() {
        TavlinGame* game = MakeRoot();
        Step();
        return game;
    }

    // Makes a scene of that build index the active one; the persistent root stays.
    static void EnterScene(int buildIndex) {
        auto data = engine::SceneData::Parse(R"({"name": "scene", "objects": []})", "scene.json");
        engine::SceneManager::LoadSceneData(data, buildIndex, engine::LoadSceneMode::Single);
    }

    engine::GameObject* Canvas(const std::string& name) const {
        for (auto& c : switcher->canvases)
            if (c && c->name() == name) return c.get();
        return nullptr;
    }

    CanvasSwitcher* switcher = nullptr;
};

}  // namespace tavlin::test
