#pragma once
// A small build for the stage loader: a menu scene 0 and 1, a stage 2 with its start action
// and one checkpoint, the interim scene and the credits, in a data folder of its own, with a
// persistent folder beside it. The root carries the loader, the canvases with the loading
// canvas and its prompt, and no input manager: tests publish the input records themselves.
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/io/files.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_engine.h"
#include "game/stage/loading_canvas.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {

class StageFlowTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        const std::string data = folder / "data";
        engine::Files::CreateDirectories(data + "/scenes");
        engine::Files::CreateDirectories(persistent());
        engine::Files::WriteAllText(data + "/build.json", R"({"scenes": ["scenes/menu.json", "scenes/menu_scene.json",
            "scenes/stage.json", "scenes/loading_stage.json", "scenes/credits.json"]})");
        Scene(data, "menu", "");
        Scene(data, "menu_scene", "");
        Scene(data, "loading_stage", "");
        Scene(data, "credits", "");
        Scene(data, "stage", R"(
            {"id": "start", "name": "Start", "components": [
              {"type": "GameStartAction", "fields": {"startAction": {"$ref": "a1"}, "onStageLoaded": {"$ref": "a2"}}}]},
            {"id": "chain", "name": "Chain", "components": [
              {"type": "GameplayAction", "id": "a1", "fields": {"tag": "start chain", "logging": true}},
              {"type": "GameplayAction", "id": "a2", "fields": {"tag": "loaded chain", "logging": true}}]},
            {"id": "cp1", "name": "Checkpoint1", "components": [
              {"type": "CheckpointData", "fields": {"checkpointID": 1, "saveFileName": "stage_"}},
              {"type": "CheckpointTrigger", "fields": {"setCheckpoint": 1}}]})");
        engine::Application::SetPersistentDataPath(persistent());
        ASSERT_TRUE(engine::BuildSettings::Load(data));
        engine::Application::SetDataPath(data);
    }
    void TearDown() override {
        RootTest::TearDown();
        engine::BuildSettings::Reset();
    }

    static void Scene(const std::string& data, const std::string& name, const std::string& objects) {
        engine::Files::WriteAllText(data + "/scenes/" + name + ".json",
                                    R"({"name": ")" + name + R"(", "objects": [)" + objects + "]}");
    }
    std::string persistent() const { return folder / "persistent"; }
    std::string ProgressText() const { return engine::Files::ReadAllText(persistent() + "/Rodaz.dat").value_or("<none>"); }

    // The root with its loading canvas and the prompt inside it, booted.
    StageLoader* MakeLoaderRoot() {
        TavlinGame* game = MakeRoot(Parts{.inputManager = false});
        engine::GameObject* loadingObject = engine::GameObject::Create("LoadingCanvas");
        loadingObject->transform()->SetParent(switcher->transform(), false);
        loadingObject->SetActive(false);
        switcher->canvases.emplace_back(loadingObject);
        prompt = engine::GameObject::Create("PressAnything");
        prompt->transform()->SetParent(loadingObject->transform(), false);
        loadingObject->AddComponent<LoadingCanvas>()->pressAnything = prompt->transform();
        Step();
        return game->stageLoader.get();
    }

    // Frames with no input at all, then one with a released tap.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            MakeInput({});
            Step();
        }
    }
    void Tap() {
        MakeInput({.tapButtonUp = true});
        Step();
    }
    // Steps until the prompt shows (at most `limit` frames); the count of frames it took.
    int UntilPrompt(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (prompt && prompt->activeSelf()) return i;
            Frames(1);
        }
        return -1;
    }
    bool Posted(const std::string& event) const {
        for (const std::string& line : engine::SoundEngine::LogLines())
            if (line.rfind("post " + event + " ", 0) == 0) return true;
        return false;
    }

    engine::testing_support::TempFolder folder;
    engine::GameObject* prompt = nullptr;
};

}  // namespace tavlin::test
