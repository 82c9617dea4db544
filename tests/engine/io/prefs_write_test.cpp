// Settings reach the file only when something changed.
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

class PrefsWriteTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }
    // Whether Save wrote: the file is taken away first, so only a write brings it back.
    bool SaveWrites() {
        Files::Delete(file());
        EXPECT_TRUE(Prefs::Save());
        return Files::Exists(file());
    }
    TempFolder dir;
    std::string file() const { return dir / "prefs.json"; }
};

TEST_F(PrefsWriteTest, OnlyChangesAreWritten) {
    Prefs::Load(dir.path());
    EXPECT_FALSE(SaveWrites());  // nothing set
    Prefs::SetInt("showLog", 1);
    EXPECT_TRUE(SaveWrites());
    EXPECT_FALSE(SaveWrites());  // saved already
    Prefs::SetInt("showLog", 1);
    Prefs::SetString("name", "");
    Prefs::DeleteKey("name");
    EXPECT_TRUE(SaveWrites());   // a key came and went: written to be sure
    Prefs::SetInt("showLog", 1);
    EXPECT_FALSE(SaveWrites());  // the same value again
    Prefs::SetFloat("showLog", 1);
    EXPECT_TRUE(SaveWrites());   // another type is a change
    Prefs::DeleteKey("missing");
    EXPECT_FALSE(SaveWrites());
    Prefs::DeleteAll();
    EXPECT_TRUE(SaveWrites());
}

TEST_F(PrefsWriteTest, LoadedFileIsNotWrittenBackUnchanged) {
    Prefs::Load(dir.path());
    Prefs::SetString("InputData", "{}");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load(dir.path());
    EXPECT_FALSE(SaveWrites());
    EXPECT_EQ(Prefs::GetString("InputData"), "{}");
}

}  // namespace
}  // namespace engine
