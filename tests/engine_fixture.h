#pragma once
// A fixture for scenario tests: a fresh engine per test, frame stepping and inline scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_data.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // The build settings a test loaded go too: a later test must not meet its tag list.
    void TearDown() override {
        Engine::Reset();
        BuildSettings::Reset();
    }

    static void Step(int frames = 1, float dt = Engine::kHeadlessFrame) {
        for (int i = 0; i < frames; ++i) Engine::Frame(dt);
    }
    // Builds the objects of an inline scene document into the world; returns the roots.
    static std::vector<GameObject*> LoadSceneText(const std::string& json, const std::string& source = "test.json") {
        auto data = SceneData::Parse(json, source);
        if (!data) return {};
        return BuildScene(*data);
    }
};

}  // namespace engine::test
