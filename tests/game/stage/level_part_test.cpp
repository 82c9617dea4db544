/*
 * Checks a group of stage helpers: layer naming and assignment, row objects and save text of a
 * level part, folder copy and delete, the picture fit of the loading screen, and two small scene
 * components. The level part tests rely on a fixture that registers the components and loads a
 * layer table, since layer numbers are turned into names through it. The folder test works on real
 * files in a temp folder, while the picture test is pure arithmetic and runs without a fixture.
 */
#include "game/stage/level_part.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/build_settings.h"
#include "game/registration.h"
#include "game/stage/copy_dir.h"
#include "game/stage/loading_canvas.h"
#include "game/stage/movie.h"
#include "game/stage/signal_dummy.h"
#include "game/tavlin_game.h"
#include "engine/engine.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using Depth = LevelPart::LevelDepth;
using Row = LevelPart::RowType;

class LevelPartTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        // Col_1 and Col_3 are the only row names present in both tables, under layers 11 and 3.
        // That makes 5 an unknown layer and 9 the chat bubble exception in the tests below.
        engine::BuildSettings::LoadFromJson(nlohmann::ordered_json::parse(R"({
            "scenes": [], "tags": ["Untagged"],
            "layers": {"Col_3": 3, "ChatBubbles": 9, "Col_1": 11},
            "sortingLayers": ["Default", "Col_1", "Col_3"]})"), "build.json");
    }
};

TEST_F(LevelPartTest, NamesLayersAndTheChatBubbleException) {
    EXPECT_EQ(LevelPart::CreateName(Depth::Deep, Row::Stealth, false), "Deep_Stealth");
    EXPECT_EQ(LevelPart::CreateName(Depth::Main, Row::Walk, true), "Col_Main_Walk");
    // Values outside both enums add empty text, so only the prefix and the separator remain: Col_
    // and then _.
    EXPECT_EQ(LevelPart::CreateName(static_cast<Depth>(7), static_cast<Row>(9), true), "Col__");

    GameObject* o = GameObject::Create("Crate");
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    LevelPart::SetObjectLayers(o, 3);
    EXPECT_EQ(o->layer(), 3);
    EXPECT_EQ(sprite->sortingLayerName(), "Col_3");
    engine::LogCapture log;
    LevelPart::SetObjectLayers(o, 5);  // no such row layer: the error, and layer 0
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "We have problem with mask! \r\n Check const in LevelPart and Editor settings!"));
    EXPECT_EQ(o->layer(), 0);

    GameObject* bubble = GameObject::Create("Bubble");
    bubble->SetLayer(9);
    LevelPart::SetObjectLayers(bubble, 3);
    // Neither setting nor copying may move an object off layer 9; the source is on layer 0 at this
    // point.
    LevelPart::CopyObjectLayers(o, bubble);
    EXPECT_EQ(bubble->layer(), 9);
    GameObject* copy = GameObject::Create("Copy");
    auto* copySprite = copy->AddComponent<engine::SpriteRenderer>();
    // Only the object's layer changes here, not its sprite's sorting layer. The copy's Col_1 below
    // therefore comes from the name of layer 11.
    o->SetLayer(11);
    LevelPart::CopyObjectLayers(o, copy);
    EXPECT_EQ(copy->layer(), 11);
    EXPECT_EQ(copySprite->sortingLayerName(), "Col_1");
    LevelPart::CopyObjectLayers(nullptr, copy);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "CopyLayer does not have proper arguments"));
}

TEST_F(LevelPartTest, RowsNestedPartsAndSaveRecords) {
    GameObject* o = GameObject::Create("Part");
    auto* part = o->AddComponent<LevelPart>();
    // A row that is there before CreateRows runs; further down, the list goes from Col_1 straight
    // to Col_3.
    GameObject* existing = GameObject::Create("Col_2");
    existing->transform()->SetParent(o->transform());
    GameObject* nested = GameObject::Create("Nested");
    nested->transform()->SetParent(existing->transform());
    nested->AddComponent<LevelPart>();
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, " More than one level part in the hierarchy. Removing!"));
    // The whole nested object is removed, not just its component.
    EXPECT_EQ(existing->transform()->childCount(), 0);

    part->CreateRows();
    ASSERT_EQ(part->rows.size(), 6u);
    EXPECT_EQ(part->rows[0]->name(), "Col_1");
    EXPECT_EQ(part->rows[1]->name(), "Col_3");
    EXPECT_EQ(part->rows[1]->layer(), 3);
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetParent(part->rows[1]->transform());
    EXPECT_EQ(part->GetParrentRow(rock), part->rows[1]->transform());
    // The row object hangs directly under the part, so it has no row above it.
    EXPECT_EQ(part->GetParrentRow(existing), nullptr);
    // A second call leaves the list empty, so rows is no lasting record of the part's rows. Take
    // what is needed from it before calling again.
    part->CreateRows();
    EXPECT_TRUE(part->rows.empty());

    EXPECT_EQ(part->ProcessSave(), R"({"stateOnStart":true})");
    // Empty save text leaves the object's state as it is.
    part->RestoreFromSave("");
    EXPECT_TRUE(o->activeSelf());
    part->RestoreFromSave(R"({"stateOnStart":"no"})");  // wrong type: logged, nothing changes
    EXPECT_TRUE(o->activeSelf());
    part->RestoreFromSave(R"({"stateOnStart":false})");
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(LevelPartTest, DeleteAllKeepsExcludedFilesOnlyAtTheTopAndCopyAllCopiesTrees) {
    fs::path dir = fs::temp_directory_path() / ("tavlin_copydir_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a" / "sub");
    engine::Files::WriteAllText(dir / "a" / "keep.json", "1");
    engine::Files::WriteAllText(dir / "a" / "drop.json", "2");
    engine::Files::WriteAllText(dir / "a" / "sub" / "keep.json", "3");
    CopyDir::CopyAll((dir / "a").string(), (dir / "b").string());
    EXPECT_EQ(engine::Files::ReadAllText(dir / "b" / "sub" / "keep.json").value_or(""), "3");
    CopyDir::CopyAll((dir / "a").string(), (dir / "A").string());  // the same folder ignoring case
    // On a file system that tells case apart, a copy would have made this folder, so its absence
    // shows that the copy was refused.
    EXPECT_FALSE(fs::exists(dir / "A"));
    std::vector<std::string> excluded{"keep.json"};
    CopyDir::DeleteAll((dir / "a").string(), &excluded);
    EXPECT_TRUE(fs::exists(dir / "a" / "keep.json"));
    EXPECT_FALSE(fs::exists(dir / "a" / "drop.json"));
    EXPECT_FALSE(fs::exists(dir / "a" / "sub"));
    // Without a list everything inside goes, but the folder itself stays.
    CopyDir::DeleteAll((dir / "b").string());
    EXPECT_TRUE(fs::is_empty(dir / "b"));
    fs::remove_all(dir);
}

TEST(LoadingCanvasTest, ThePictureCoversTheHeightWithACentredWindow) {
    struct Case { int W, H, w, h; float x, width; };
    // The expected width is the first pair's aspect ratio divided by the second's, and x is (1 -
    // width) / 2. For 3840x1080 against 1920x1080 that is 2 and -0.5; for 1024x768 against
    // 2048x768 it is 0.5 and 0.25. A zero size gives the full window, x 0 and width 1.
    for (const Case& c : {Case{1920, 1080, 1920, 1080, 0, 1}, Case{3840, 1080, 1920, 1080, -0.5f, 2},
                          Case{1024, 768, 2048, 768, 0.25f, 0.5f}, Case{0, 1080, 1920, 1080, 0, 1}}) {
        engine::Rect r = LoadingCanvas::FitRect(c.W, c.H, c.w, c.h);
        EXPECT_FLOAT_EQ(r.x, c.x);
        EXPECT_FLOAT_EQ(r.y, 0);
        EXPECT_FLOAT_EQ(r.width, c.width);
        EXPECT_FLOAT_EQ(r.height, 1);
    }
}

}  // namespace
}  // namespace tavlin

namespace tavlin {
namespace {

// Needs the registered components but no layer table.
class SmallStageUtilitiesTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }
};

TEST_F(SmallStageUtilitiesTest, SignalDummyRisesUntilTheStageHasLoadedAndTheOldMovieOnlyLogs) {
    GameObject* o = GameObject::Create("Dummy");
    auto* dummy = o->AddComponent<SignalDummy>();
    Step(30);
    EXPECT_NEAR(o->transform()->position().y, 1.0f, 1e-3f);  // one unit a second
    TavlinGame::StageLoaded.Raise();
    // The flag is set inside Raise, with no step in between.
    EXPECT_TRUE(dummy->gameLoadingDone);
    float y = o->transform()->position().y;
    // Five more frames would add about 0.17 units if the object were still rising.
    Step(5);
    EXPECT_FLOAT_EQ(o->transform()->position().y, y);

    engine::LogCapture log;
    GameObject* film = GameObject::Create("Film");
    // Starts inactive, so finding it active below shows that the starter switched it on.
    film->SetActive(false);
    auto* movie = film->AddComponent<Movie>();
    GameObject* starter = GameObject::Create("Starter");
    starter->AddComponent<Start_Scene_Movie>()->movie = movie;
    Step(2);
    EXPECT_TRUE(film->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "movie start"));
}

}  // namespace
}  // namespace tavlin
