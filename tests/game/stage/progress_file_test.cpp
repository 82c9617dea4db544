// The progress file "Rodaz.dat" and the streamed-asset read.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/game/stage/stage_flow_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// One progress file and the record expected from it. The flag warns marks content that counts as
// damage, which also means that a copy is kept aside.
struct ReadCase {
    const char* name;
    const char* text;  // nullptr: no file
    int stage, checkpoint;
    bool warns;
};

class ProgressFileRead : public StageFlowTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProgressFileRead, GivesTheRecordOrAFreshOne) {
    const ReadCase& c = GetParam();
    // Must be written before MakeLoaderRoot, because the loader reads its progress while the root
    // is being made. The log capture has to be open by then too.
    if (c.text) engine::Files::WriteAllText(persistent() + "/Rodaz.dat", c.text);
    LogCapture log;
    StageLoader* loader = MakeLoaderRoot();
    EXPECT_EQ(loader->maxLevelIdx, c.stage);
    EXPECT_EQ(loader->maxCheckpoint, c.checkpoint);
    EXPECT_EQ(loader->saveData, (TavlinSaveData{c.stage, c.checkpoint}));
    EXPECT_EQ(log.Count(LogType::Warning), c.warns ? 1 : 0);
    if (c.warns) {
        EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to read from save file! :"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "\b\n Maybe it's empty save file?"));
    }
    // This line is logged for a fresh record as well, with zeros.
    EXPECT_TRUE(log.Contains(LogType::Log, "Loaded continue data from file stage:" + std::to_string(c.stage) +
                                               ", load" + std::to_string(c.checkpoint)));
    // A damaged file is kept beside the fresh one the next save writes.
    const std::string path = persistent() + "/Rodaz.dat";
    // A missing file, an empty one and an empty object are not damage, so they leave no copy.
    EXPECT_EQ(engine::Files::Exists(path + ".damaged-1"), c.warns);
    if (c.warns) {
        EXPECT_EQ(engine::Files::ReadAllText(path + ".damaged-1"), c.text);
        EXPECT_TRUE(log.Contains(LogType::Error, "Rodaz.dat: damaged progress kept as " + path + ".damaged-1"));
        // The unreadable record left both maxima at zero, so the fresh file holds zeros while the
        // copy keeps the old bytes.
        loader->WriteOnOtherThread();
        EXPECT_EQ(ProgressText(), R"({"lastStage":0,"lastCheckpoint":0})");
        EXPECT_EQ(engine::Files::ReadAllText(path + ".damaged-1"), c.text);
    }
}

// A missing key counts as zero, but a key with an unusable value spoils the whole record. Text,
// fractions, negative numbers and 1e20, which is past the 64-bit integer range of about 9.2e18,
// are all refused instead of being rounded or clamped.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressFileRead,
                         ::testing::Values(ReadCase{"missing", nullptr, 0, 0, false},
                                           ReadCase{"record", R"({"lastStage":4,"lastCheckpoint":2})", 4, 2, false},
                                           ReadCase{"emptyObject", "{}", 0, 0, false},
                                           ReadCase{"emptyFile", "", 0, 0, false},
                                           ReadCase{"oneKey", R"({"lastCheckpoint":3})", 0, 3, false},
                                           ReadCase{"notJson", "stage four", 0, 0, true},
                                           ReadCase{"wrongType", R"({"lastStage":"4","lastCheckpoint":0})", 0, 0, true},
                                           ReadCase{"tooLarge", R"({"lastStage":1e20,"lastCheckpoint":0})", 0, 0, true},
                                           ReadCase{"fraction", R"({"lastStage":2.5,"lastCheckpoint":0})", 0, 0, true},
                                           ReadCase{"negative", R"({"lastStage":-3,"lastCheckpoint":0})", 0, 0, true},
                                           ReadCase{"array", "[2,0]", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deeper than the checked parser takes: refused like any other damage, never a crash.
TEST_F(StageFlowTest, ProgressNestedTooDeepIsDamage) {
    // The brackets match, so the text is well-formed JSON and only its depth, 100000 against a
    // limit of 256, can get it refused.
    engine::Files::WriteAllText(persistent() + "/Rodaz.dat", std::string(100000, '[') + std::string(100000, ']'));
    LogCapture log;
    StageLoader* loader = MakeLoaderRoot();
    EXPECT_EQ(loader->maxLevelIdx, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "nesting deeper than 256 levels"));
    EXPECT_TRUE(engine::Files::Exists(persistent() + "/Rodaz.dat.damaged-1"));
}

// Where no copy can be kept, the damaged file is not saved over.
TEST_F(StageFlowTest, ADamagedProgressFileThatCannotBeKeptIsNotWrittenOver) {
    const std::string path = persistent() + "/Rodaz.dat";
    engine::Files::WriteAllText(path, "stage four");
    // Has to come before the loader is made, since the loader looks for a free copy name while it
    // reads the damaged file.
    engine::testing_support::TakeEveryDamagedCopyName(path);
    LogCapture log;
    StageLoader* loader = MakeLoaderRoot();
    EXPECT_TRUE(log.Contains(LogType::Error, "Rodaz.dat: damaged progress cannot be kept aside; the file is not saved over"));
    // Differs from what is on disk, so a save that went through would show in the final check.
    loader->maxLevelIdx = 3;
    loader->WriteOnOtherThread();
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed at write to file! Closing stream! "));
    EXPECT_EQ(ProgressText(), "stage four");
}

TEST_F(StageFlowTest, ProgressIsWrittenCompactInKeyOrderAndAFailedWriteKeepsTheMaxima) {
    StageLoader* loader = MakeLoaderRoot();
    loader->maxLevelIdx = 4;
    loader->maxCheckpoint = 2;
    LogCapture log;
    loader->WriteOnOtherThread();
    // The file is read straight after the call, so the test counts on the write being finished
    // when WriteOnOtherThread returns.
    EXPECT_EQ(ProgressText(), R"({"lastStage":4,"lastCheckpoint":2})");
    // The size is the length of the compact text above, 34 characters with no spaces or line end.
    EXPECT_TRUE(log.Contains(LogType::Log, "File saved. Current size: 34"));

    // A persistent folder that is a file: the write fails, nothing is half written.
    engine::Files::DeleteDirectory(persistent());
    // A plain file now has the folder's name, so no path below it can be opened for writing.
    engine::Files::WriteAllText(persistent(), "not a folder");
    loader->maxLevelIdx = 5;
    loader->WriteOnOtherThread();
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed at write to file! Closing stream! "));
    // The failed save leaves the maximum in memory, so a later save can still write it.
    EXPECT_EQ(loader->maxLevelIdx, 5);
    EXPECT_EQ(engine::Files::ReadAllText(persistent()).value_or(""), "not a folder");
}

TEST_F(StageFlowTest, GameInProgressPastTheFirstStageStartOnly) {
    StageLoader* loader = MakeLoaderRoot();
    // Stage 2 counts only from its first checkpoint on, while stage 3 counts from its very start:
    // 2/0 is not in progress, 2/1 and 3/0 are.
    for (auto [stage, checkpoint, inProgress] : {std::tuple{0, 0, false}, {2, 0, false}, {2, 1, true}, {3, 0, true}}) {
        loader->maxLevelIdx = stage;
        loader->maxCheckpoint = checkpoint;
        EXPECT_EQ(loader->IsGameInProgress(), inProgress) << stage << "/" << checkpoint;
    }
}

// --- Streamed reads ------------------------------------------------------------------------

TEST_F(StageFlowTest, StreamedFileReadDropsOnlyARealByteOrderMark) {
    const std::string path = folder / "subs.srt";
    // The literal is split because a hex escape takes every hex digit that follows; joined up, the
    // 1 would become part of the last escape.
    engine::Files::WriteAllText(path, "\xEF\xBB\xBF" "1\nHi");
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(path, true), "1\nHi");
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(path, false), "1\nHi");
    engine::Files::WriteAllText(path, "abcdef");
    {
        // A capture of its own, so that the count covers this one read. With true, a missing mark
        // costs a warning but no text; blindly dropping three bytes would leave def.
        LogCapture warned;
        EXPECT_EQ(StageLoader::LoadFromStreamingAssets(path, true), "abcdef") << "a text without a mark is kept whole";
        EXPECT_EQ(warned.Count(LogType::Warning), 1);
    }
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(path, false), "abcdef");
    LogCapture log;
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(folder / "missing.save", false), "");
    // A missing file gives empty text and exactly one error, so callers cannot tell it from an
    // empty file by the result alone.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(StageFlowTest, StreamedUrlReadGivesTheBodyAndNothingOnAnErrorOrATimeOut) {
    engine::testing_support::LoopbackServer server;
    // Port 0 means the server did not start, and none of the reads below would mean anything.
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(server.Url("/file"), false),
              engine::testing_support::LoopbackServer::FileBody());

    LogCapture log;
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(server.Url("/missing"), false), "") << "not the error page";
    EXPECT_TRUE(log.Contains(LogType::Error, "Streamed asset read failed"));
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(server.Url("/broken"), false), "") << "not a cut-off body";

    // The limit is static and so shared with later tests. It is shortened to keep the slow read
    // brief and put back right after; a failed EXPECT does not leave the test, so the restore
    // still runs.
    const double kept = StageLoader::streamedReadTimeoutSeconds;
    StageLoader::streamedReadTimeoutSeconds = 0.3;
    EXPECT_EQ(StageLoader::LoadFromStreamingAssets(server.Url("/slow"), false), "");
    StageLoader::streamedReadTimeoutSeconds = kept;
    EXPECT_TRUE(log.Contains(LogType::Error, "Streamed asset read timed out"));
}

}  // namespace
}  // namespace tavlin::test
