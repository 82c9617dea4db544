// The touch button sets per stage and checkpoint, from their data assets: the set a load end
// shows, the aim rule, the per-stage table, leaving special gameplay.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/build_settings.h"
#include "game/input/mobile_input.h"
#include "game/mechanisms/sling_shot.h"
#include "game/minigames/mirror.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

using K = GameKeyTypes;

// Stage 2: checkpoint 0 lists Action and Switch, 1 lists Action and Light, 2 lists Aim.
// Per stage: Light from checkpoint 1 on, Switch always, Disguise never, Aim in the table too.
constexpr const char* kChapters = R"({"type": "ChaptersInputData", "fields": {"chaptersInputData": [
  {"id": 3, "checkpoints": []},
  {"id": 2, "checkpoints": [
    {"id": 0, "inputButtons": [{"gameKeyType": 7}, {"gameKeyType": 10}]},
    {"id": 1, "inputButtons": [{"gameKeyType": 7}, {"gameKeyType": 15}]},
    {"id": 2, "inputButtons": [{"gameKeyType": 5}]}]}]}})";
// Switch has a row for stage 3 with the opposite state, so reading the wrong stage's row would
// hide it. Light's state is false, yet it has to show once checkpoint 1 is reached; with
// unlockCheckpoint -1 the state alone decides.
constexpr const char* kButtons = R"({"type": "InputButtonsData", "fields": {"data": [
  {"gameKeyType": 15, "chapterButtonStates": [{"levelBuildIndex": 2, "unlockCheckpoint": 1, "state": false}]},
  {"gameKeyType": 10, "chapterButtonStates": [{"levelBuildIndex": 3, "unlockCheckpoint": -1, "state": false},
                                              {"levelBuildIndex": 2, "unlockCheckpoint": -1, "state": true}]},
  {"gameKeyType": 20, "chapterButtonStates": [{"levelBuildIndex": 2, "unlockCheckpoint": -1, "state": false}]},
  {"gameKeyType": 5, "chapterButtonStates": [{"levelBuildIndex": 2, "unlockCheckpoint": -1, "state": false}]}]}})";

class TouchButtonSets : public ChildrenTest {
protected:
    // Order matters here: the data files must be on disk before the build settings are loaded, and
    // the touch layer is made last, once the base fixture and the mobile platform flag are in
    // place.
    void SetUp() override {
        engine::Files::CreateDirectories(folder / "data/resources/input");
        engine::Files::CreateDirectories(folder / "data/scenes");
        engine::Files::WriteAllText(folder / "data/build.json", R"({"scenes": ["scenes/s.json"]})");
        engine::Files::WriteAllText(folder / "data/scenes/s.json", R"({"name": "s", "objects": []})");
        engine::Files::WriteAllText(folder / "data/resources/input/chapters_input_data.json", kChapters);
        engine::Files::WriteAllText(folder / "data/resources/input/input_buttons_data.json", kButtons);
        // Points persistent data at the temporary folder, so a test does not write into the user's
        // own.
        engine::Application::SetPersistentDataPath(folder.path());
        ASSERT_TRUE(engine::BuildSettings::Load(folder / "data"));
        ChildrenTest::SetUp();
        engine::Application::SetMobilePlatform(true);
        layer = engine::GameObject::Create("MobileInput")->AddComponent<MobileInput>();
        // Shown() walks the buttons in this order, so the expected strings follow it and not the
        // order in which buttons were shown.
        for (K key : {K::Action, K::Switch, K::Light, K::Aim, K::AimMirror, K::Disguise, K::Back}) {
            engine::GameObject* button = engine::GameObject::Create(std::string(GameKeyTypesName(key)));
            layer->temporaryButtons.push_back({key, button});
        }
        // Gives the layer its first run before a test changes any button.
        Step();
    }
    void TearDown() override {
        ChildrenTest::TearDown();
        // The build settings are shared by the whole process, so they are cleared for the tests
        // that follow.
        engine::BuildSettings::Reset();
    }

    // What loading stage 2 at that checkpoint ends with.
    void LoadEnd(int checkpoint) { StageLoader::instance()->EndDirectStart(2, checkpoint); }
    std::string Shown() const {
        std::string shown;
        for (const TemporaryButton& b : layer->temporaryButtons)
            if (b.button->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + std::string(GameKeyTypesName(b.gameKeyType));
        return shown;
    }

    engine::testing_support::TempFolder folder;
    MobileInput* layer = nullptr;
};

TEST_F(TouchButtonSets, LoadEndShowsExactlyTheCheckpointsSetAndBack) {
    // Disguise is in none of the checkpoint lists. Showing it first proves that a load end
    // replaces what was visible and does not add to it.
    layer->UpdateAvailableButtons(K::Disguise, true);
    ASSERT_EQ(Shown(), "Disguise");
    struct Case {
        int checkpoint;
        const char* shown;
    };
    // Checkpoint 0 comes round again after 1, so Light has to disappear and Switch has to return.
    for (Case c : {Case{0, "Action Switch Back"}, Case{1, "Action Light Back"}, Case{0, "Action Switch Back"}}) {
        LoadEnd(c.checkpoint);
        EXPECT_EQ(Shown(), c.shown) << "checkpoint " << c.checkpoint;
        ASSERT_TRUE(layer->currentCheckpointInputData());
        EXPECT_EQ(layer->currentCheckpointInputData()->id, c.checkpoint);
    }
    // Action and Switch make two: Back is visible but is not counted in the available set.
    EXPECT_EQ(layer->availableButtons().size(), 2u);
}

TEST_F(TouchButtonSets, AimFollowsTheChildInControlAndItsTool) {
    CharacterControler* girl = Girl(true, -1);
    CharacterControler* boy = Boy(false, 1);
    Step(2);
    // Each child gets its own tool before the load end, because the tool of the child in control
    // decides between Aim and AimMirror.
    SlingShot* sling = girl->gameObject()->AddComponent<SlingShot>();
    boy->gameObject()->AddComponent<Mirror>();
    LoadEnd(2);
    EXPECT_EQ(Shown(), "Aim Back");

    // Control is moved by setting the flags directly, so nothing tells the layer and the aim
    // update has to be called by hand.
    girl->myState.isControlled = false;
    boy->myState.isControlled = true;
    layer->UpdateAimButtonsState(false);
    EXPECT_EQ(Shown(), "AimMirror Back");
    // The available set must change together with the visible buttons: AimMirror goes in and Aim
    // comes out.
    EXPECT_TRUE(layer->GetStatusOfAvailableButton(K::AimMirror));
    EXPECT_FALSE(layer->GetStatusOfAvailableButton(K::Aim));

    boy->myState.isControlled = false;
    girl->myState.isControlled = true;
    sling->canUse = false;
    layer->UpdateAimButtonsState(false);
    EXPECT_EQ(Shown(), "Back") << "an unusable slingshot shows no aim button";
}

TEST_F(TouchButtonSets, ASwitchToTheGirlShowsHerAimEvenWhenTheSetListsNone) {
    CharacterControler* boy = Boy(true, 1);
    CharacterControler* girl = Girl(false, -1);
    Step(2);
    girl->gameObject()->AddComponent<SlingShot>();
    // With the mirror unusable and no aim key in checkpoint 0's list, the starting set has neither
    // aim button, so the Aim seen later comes from the switch.
    boy->gameObject()->AddComponent<Mirror>()->canUse = false;
    LoadEnd(0);
    ASSERT_EQ(Shown(), "Action Switch Back");
    ASSERT_TRUE(CharacterControler::SwitchCharactersMethod(false));
    EXPECT_EQ(Shown(), "Action Switch Aim Back");
    EXPECT_TRUE(layer->GetStatusOfAvailableButton(K::Aim));
}

TEST_F(TouchButtonSets, MissingEntryShowsNothingAndSaysSo) {
    // A good load comes first so that there is a set to clear. The failed one must leave neither
    // old buttons, Back included, nor old checkpoint data behind.
    LoadEnd(0);
    engine::LogCapture log;
    StageLoader::instance()->EndDirectStart(2, 7);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No touch buttons for stage 2 checkpoint 7"));
    EXPECT_EQ(layer->currentCheckpointInputData(), nullptr);
}

TEST_F(TouchButtonSets, PerStageTableShowsByCheckpointAndLeavesTheAimKeysAndTheShownSetAlone) {
    LoadEnd(0);
    layer->UpdateGameplayButtonsState();
    EXPECT_EQ(Shown(), "Action Switch Back") << "Light unlocks at checkpoint 1; Disguise stays off";
    // Moves the checkpoint without a load end, so the shown set is not rebuilt and any change
    // comes from the per-stage table.
    StageLoader::instance()->currentCheckpoint(1);
    // The table has Aim off for stage 2. Aim staying visible after the update shows that the table
    // is not applied to aim keys.
    layer->SetStateOfTemporaryButton(K::Aim, true);
    layer->UpdateGameplayButtonsState();
    EXPECT_EQ(Shown(), "Action Switch Light Aim Back");
    // Four buttons are visible but the set still holds Action and Switch: the table made Light
    // visible without adding it.
    EXPECT_EQ(layer->availableButtons().size(), 2u) << "the shown set is not changed";
}

TEST_F(TouchButtonSets, StopGameplayLeavesSpecialModesAndHidesEverything) {
    LoadEnd(0);
    // Turns on all four modes at once, so that one left uncleared would show up below.
    layer->isSpecialGameplay = layer->isOnlyPauseButton = layer->isSpecialShooting = layer->IsMultiDirection = true;
    layer->StopGameplay();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(layer->availableButtons().empty());
    EXPECT_FALSE(layer->isSpecialGameplay || layer->isOnlyPauseButton || layer->isSpecialShooting ||
                 layer->IsMultiDirection);
}

TEST_F(TouchButtonSets, SpecialGameplayHidesTheSetAndAppendsItBackOnLeaving) {
    LoadEnd(0);
    layer->SetSpecialGameplayStatus(true);
    EXPECT_EQ(Shown(), "Back") << "no minigame back button, Back untouched";
    // A button shown during special gameplay must survive leaving it. Light is in the set by
    // itself at this point, and the saved Action and Switch are appended, which makes three.
    layer->UpdateAvailableButtons(K::Light, true);
    layer->SetSpecialGameplayStatus(false);
    EXPECT_EQ(Shown(), "Action Switch Light Back") << "what was shown meanwhile stays, the saved set joins it";
    EXPECT_EQ(layer->availableButtons().size(), 3u);
}

}  // namespace
}  // namespace tavlin::test
