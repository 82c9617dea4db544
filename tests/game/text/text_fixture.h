#pragma once
// A data folder of its own for the language tests: small translation tables written per test,
// the settings file beside them.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/io/prefs.h"
#include "engine/scene/build_settings.h"
#include "game/registration.h"
#include "tests/engine_fixture.h"

namespace tavlin::test {

class TextTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        dir = std::filesystem::temp_directory_path() /
              ("tavlin_text_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "resources" / "Translations");
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
        ASSERT_TRUE(engine::BuildSettings::Load(dir.string()));
        engine::Prefs::Load(dir.string());
    }
    void TearDown() override {
        engine::Prefs::Reset();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // A table of that language name from key/value pairs, in order.
    void WriteTable(const std::string& language, const std::vector<std::pair<std::string, std::string>>& pairs) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const auto& [key, value] : pairs) entries.push_back({{"key", key}, {"value", value}});
        nlohmann::ordered_json record = {{"type", "LanguageAsset"}, {"fields", {{"arrayKeys", entries}}}};
        std::ofstream(dir / "resources" / "Translations" / (language + ".json")) << record.dump();
    }
    std::filesystem::path dir;
};

}  // namespace tavlin::test
