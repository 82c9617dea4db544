#pragma once
// Tests on the built-in data as `tavlin --scene 2` runs it: the build settings, scene 0, then
// the first stage, and the stage loader's load end.
#include <string>

#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "tests/engine_fixture.h"

namespace tavlin::test {

class BuiltinStageTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        engine::BuildSettings::Reset();
    }

    static void LoadBuiltinStage() {
        ASSERT_TRUE(engine::BuildSettings::Load(std::string(TAVLIN_SOURCE_DIR) + "/data"));
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        Step();
        ASSERT_TRUE(engine::SceneManager::LoadScene(2));
        Step();
        if (StageLoader* loader = StageLoader::instance()) loader->OnLoadEnd.Raise();
    }
};

}  // namespace tavlin::test
