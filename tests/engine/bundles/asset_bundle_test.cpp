/*
 * Checks how a JSON bundle file turns into an AssetBundle that is looked up, loaded from and
 * unloaded. A test writes its text to a temporary file, loads it by path, and for the async calls
 * runs Step before it reads the result. Loaded bundles are registered in static state, so the
 * tests also look at what that registry holds after an unload or a failed load.
 */
#include "engine/bundles/asset_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/scene_data.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The scenes cover two ways to a name: the first has a key ending in .json and no name field, so
// its name comes from the key without the extension, stage_06; the second brings its own.
constexpr const char* kBundle = R"({
  "scenes": {
    "stage_06.json": {"objects": [{"id": "r", "name": "Stage6Root"}]},
    "stage_07": {"name": "stage_07", "objects": []}
  },
  "assets": {
    "Mat_Ground": {"type": "Material", "shininess": 0.5},
    "Mat_Wall": {"type": "Material", "shininess": 0.25},
    "Intro": {"type": "TextAsset", "text": "hello"}
  }})";

// Target of the typed LoadAsset. Fields hands the visitor a JSON key with the member it fills, so
// the key must match the one in the bundle text.
struct Material {
    float shininess = 0;
    template <class V> void Fields(V& v) { v("shininess", shininess); }
};

class AssetBundleTest : public test::EngineTest {
protected:
    fs::path dir;
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs that run side by side out of one another's files.
        dir = fs::temp_directory_path() / ("tavlin_bundles_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of its statement, so the file is complete on disk
    // before a loader gets the path. Writing a name again replaces the old text, which the loop
    // over damaged bundles relies on.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST_F(AssetBundleTest, LoadsAfterAFrameWithScenesAndAssets) {
    auto request = AssetBundle::LoadFromFileAsync(Write("chapter_3", kBundle));
    EXPECT_FALSE(request->isDone());
    Step();
    ASSERT_TRUE(request->isDone());
    auto bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "chapter_3");
    EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"stage_06.json", "stage_07"}));
    EXPECT_EQ(bundle->GetScene("stage_06.json")->name, "stage_06");
    EXPECT_EQ(AssetBundle::FindLoadedScene("stage_07"), bundle->GetScene("stage_07"));

    EXPECT_EQ(bundle->LoadAllAssets("Material").size(), 2u);
    // The right name with the wrong type finds nothing.
    EXPECT_EQ(bundle->LoadAsset("Mat_Ground", "TextAsset"), nullptr);
    auto intro = bundle->LoadAsset("Intro", "TextAsset");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ((*intro)["text"], "hello");
    Material m;
    EXPECT_TRUE(bundle->LoadAsset("Mat_Wall", "Material", m));
    EXPECT_FLOAT_EQ(m.shininess, 0.25f);

    EXPECT_TRUE(bundle->LoadScene("stage_06.json"));
    EXPECT_NE(GameObject::Find("Stage6Root"), nullptr);

    bundle->Unload(true);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ((*intro)["text"], "hello");  // handed-out records stay valid
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(AssetBundle::FindLoadedScene("stage_07"), nullptr);
}

TEST_F(AssetBundleTest, OneFileLoadsOnceUntilUnloaded) {
    std::string path = Write("chapter_3", kBundle);
    LogCapture log;
    auto first = AssetBundle::LoadFromFileAsync(path);
    // Asked for before the first request has had its frame, and still refused: it ends done with a
    // null bundle.
    auto second = AssetBundle::LoadFromFileAsync(path);
    Step();
    EXPECT_NE(first->assetBundle(), nullptr);
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(second->assetBundle(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "already loaded"));
    AssetBundle::UnloadAllAssetBundles(true);
    // Unloading frees the path, so the same file loads again, here through the blocking call.
    EXPECT_NE(AssetBundle::LoadFromFile(path), nullptr);
}

// One bad entry rejects the whole bundle: a good object followed by 3, or a good asset beside a
// null scene, leaves nothing registered. Names with a path in them, such as ../stage.json or
// sub/stage.json, count as damage too.
TEST_F(AssetBundleTest, DamagedBundlesFailWholeWithALoggedError) {
    const char* damaged[] = {
        "",
        "{\"scenes\": ",
        "[]",
        R"({"scenes": []})",
        R"({"scenes": {"../stage.json": {"objects": []}}})",
        R"({"scenes": {"sub/stage.json": {"objects": []}}})",
        R"({"scenes": {"stage": {"objects": {}}}})",
        R"({"scenes": {"stage": {"objects": [{"name": "ok"}, 3]}}})",
        R"({"scenes": {"stage": {"name": 5, "objects": []}}})",
        R"({"assets": {"Mat": {"shininess": 1}}})",
        R"({"assets": {"Mat": {"type": ""}}})",
        R"({"assets": {"..": {"type": "Material"}}})",
        R"({"assets": {"Mat": 7}})",
        "\xEF\xBB\xBF{\"assets\": {\"A\": {\"type\": \"T\"}}, \"scenes\": {\"s\": null}}",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // A fresh capture for this text, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        auto request = AssetBundle::LoadFromFileAsync(Write("bad", text));
        Step();
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->assetBundle(), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "bad"));
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    }
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile((dir / "missing").string()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "missing"));
}

TEST_F(AssetBundleTest, BundleScenesLoadAsynchronously) {
    auto bundle = AssetBundle::LoadFromFile(Write("chapter_3", kBundle));
    ASSERT_NE(bundle, nullptr);
    auto op = bundle->LoadSceneAsync("stage_06.json");
    ASSERT_FALSE(op->failed());
    Step(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("Stage6Root"), nullptr);
    LogCapture log;
    // An unknown scene gives a non-null operation that has already failed, with no frame needed to
    // find out.
    EXPECT_TRUE(bundle->LoadSceneAsync("stage_99")->failed());
    EXPECT_TRUE(log.Contains(LogType::Error, "stage_99"));
}

}  // namespace
}  // namespace engine
