// Asset names in data files may come from downloaded bundles: a name that would leave its
// folder is refused with a logged error, even where a file lies there.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_phase.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/texture_files.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

TEST(AssetNames, ANameLeavingItsFolderIsRefused) {
    testing_support::TempFolder root;
    const std::string data = root / "data";
    ASSERT_TRUE(Files::CreateDirectories(data + "/textures"));
    // Readable files just outside the folders the names are looked up in.
    ASSERT_TRUE(Files::WriteAllText(root / "outside.json", R"({"bones": [{"name": "root"}]})"));
    ASSERT_TRUE(Files::WriteAllText(root / "outside.png", "not looked at"));
    const std::string oldData = Application::dataPath();
    Application::SetDataPath(data);

    for (const char* name : {"../outside", "skeletons/../../outside"}) {
        LogCapture log;
        EXPECT_EQ(animation_detail::LoadSkeletonData(name), nullptr) << name;
        EXPECT_EQ(animation_detail::LoadAnimatorController(name), nullptr) << name;
        EXPECT_EQ(animation_detail::LoadTimeline(name), nullptr) << name;
        EXPECT_EQ(TextureFiles::Find(name), nullptr) << name;
        EXPECT_EQ(log.Count(LogType::Error), 4) << name;
        EXPECT_TRUE(log.Contains(LogType::Error, "Refused the file name")) << name;
    }
    Application::SetDataPath(oldData);
}

}  // namespace
}  // namespace engine
