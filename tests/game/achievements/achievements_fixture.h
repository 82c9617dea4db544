#pragma once
// Children under a ready root, with the fake game service keeping its file in a directory of
// the test's own.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/io/files.h"
#include "engine/service/fake_game_service.h"
#include "engine/service/game_service.h"
#include "game/achievements/achievement_manager.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {

class AchievementsTest : public ChildrenTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tavlin_achievements_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        oldPersistent = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir.string());
        ChildrenTest::SetUp();
    }
    void TearDown() override {
        ChildrenTest::TearDown();
        engine::Application::SetPersistentDataPath(oldPersistent);
        std::filesystem::remove_all(dir);
    }
    // The service's file before the run: signed in or not, with these achievements (JSON list).
    void ServiceFile(bool signedIn, const std::string& achievements = "[]") {
        engine::Files::WriteAllText((dir / "game_service.json").string(),
                                    std::string(R"({"signedIn": )") + (signedIn ? "true" : "false") +
                                        R"(, "achievements": )" + achievements + "}");
    }
    AchievementManager* Manager(const std::string& name = "Achievements") {
        return engine::GameObject::Create(name)->AddComponent<AchievementManager>();
    }
    static engine::FakeGameService& Fake() { return *engine::GameService::fake(); }
    // Successful progress reports under a service identifier.
    static int Reports(const std::string& serviceId) {
        int n = 0;
        for (const auto& r : Fake().reports())
            if (r.id == serviceId && r.success) ++n;
        return n;
    }

    std::filesystem::path dir;
    std::string oldPersistent;
};

}  // namespace tavlin::test
