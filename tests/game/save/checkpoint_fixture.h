#pragma once
// Checkpoint scenarios: a ready root, persistent and data folders of the test's own, and a
// stage built from an inline scene whose ids (and reference table) the id pass fills in.
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/io/files.h"
#include "engine/register_engine.h"
#include "game/save/assign_ids.h"
#include "game/save/checkpoint_data.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

class CheckpointTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetPersistentDataPath(folder.path());
        engine::Application::SetDataPath(folder / "data");
        game = MakeReadyRoot();
    }

    // Builds the stage and runs its first frame (the reference table starts).
    void LoadStage(const std::string& sceneText) {
        auto scene = engine::ordered_json::parse(sceneText);
        AssignIds(scene, "stage.json");
        LoadSceneText(engine::DumpJson(scene), "stage.json");
        Step();
    }

    static engine::GameObject* Object(const char* name) { return engine::GameObject::Find(name); }
    template <class T> static T* Get(const char* name) { return Object(name)->GetComponent<T>(); }

    static std::string Read(const std::string& path) { return engine::Files::ReadAllText(path).value_or("<missing>"); }

    engine::testing_support::TempFolder folder;
    TavlinGame* game = nullptr;
};

}  // namespace tavlin::test
