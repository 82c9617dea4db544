// "show states": the children's state labels and an animation layer's track-0 name join the
// debug settings manager's drawings once they are up, and leave them when destroyed.
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "game/characters/animations.h"
#include "game/debug/debug_settings_manager.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

class DebugLabels : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        engine::Prefs::SetInt("showStates", 1);
        engine::GameObject* o = engine::GameObject::Create("Debug");
        o->SetActive(false);
        manager = o->AddComponent<DebugSettingsManager>();
        manager->isUsable = true;
        o->SetActive(true);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
    static int Labels(std::string_view text) {
        int n = 0;
        for (const auto& c : engine::DebugGui::calls()) n += c.text == text;
        return n;
    }
    DebugSettingsManager* manager = nullptr;
};

TEST_F(DebugLabels, ChildrenAndTheirAnimationLayersShowWhileTheyLive) {
    MakePair(0, 5);
    boy->animator->debugInfo = true;
    Step();
    ASSERT_TRUE(manager->showStates());
    // Each child adds its state label and its animation layer adds its own.
    EXPECT_EQ(manager->OnGUIFunctions.size(), 4u);
    engine::DebugGui::RunPass();
    EXPECT_EQ(Labels("State_FreeMove"), 1);
    EXPECT_EQ(Labels("State_Wait"), 1);
    const auto lead = boy->animator->GetCurrentAnimationName(0);
    ASSERT_TRUE(lead);
    EXPECT_GE(Labels(*lead), 1) << "the boy's layer shows its animation; the girl's is not asked to";

    engine::DestroyNow(boy->gameObject());
    EXPECT_EQ(manager->OnGUIFunctions.size(), 2u);
    engine::DebugGui::RunPass();
    EXPECT_EQ(Labels("State_FreeMove"), 0);
}

}  // namespace
}  // namespace tavlin::test
