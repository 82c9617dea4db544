// The extras manager over its file: writing and reading back, repeated unlocks, the highest
// stage, damaged files kept aside, a file that cannot be kept, a second manager, and the
// keepsakes' achievements on the fake game service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/nrbf.h"
#include "game/ui/extras_file.h"
#include "game/ui/extras_manager.h"
#include "game/ui/stub_chapters_manager.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/achievements/achievements_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// The helpers look at the file without going through the manager, so a test can compare what the
// manager holds with what it stored. Destroying one manager and creating another over the same
// file stands for a new run of the game.
class ExtrasManagerTest : public AchievementsTest {
protected:
    // The manager reads its file while the component is being added, so a test has to put the file
    // in place before this call.
    ExtrasManager* Extras(const std::string& name = "Extras") {
        return engine::GameObject::Create(name)->AddComponent<ExtrasManager>();
    }
    static std::string Path() { return ExtrasManager::FilePath(); }
    // Gives no value both for a missing file and for one that cannot be read.
    static std::optional<ExtrasFileState> OnDisk() {
        auto bytes = engine::Files::ReadAllBytes(Path());
        return bytes ? ReadExtrasFile(*bytes, "test") : std::nullopt;
    }
    // Packs the JSON without checking it, which lets a test store wrongly typed fields that a
    // typed state cannot express.
    static void WriteJson(const std::string& json) {
        engine::Files::WriteAllBytes(Path(), *engine::Nrbf::WriteString(engine::Base64::Encode(json)));
    }
    // The percentages reported to a service identifier, in order.
    static std::vector<double> Percents(const std::string& serviceId) {
        std::vector<double> out;
        // Failed reports and increments are skipped, so the list holds just the progress the
        // service accepted.
        for (const auto& r : Fake().reports())
            if (r.id == serviceId && r.success && r.kind == engine::FakeGameService::Report::Kind::Progress)
                out.push_back(r.value);
        return out;
    }
    // Counts failed increments too: a test that expects 0 means none was even tried.
    static int Increments() {
        int n = 0;
        for (const auto& r : Fake().reports()) n += r.kind == engine::FakeGameService::Report::Kind::Increment;
        return n;
    }
};

TEST_F(ExtrasManagerTest, UnlocksAndTheHighestStageAreWrittenEveryTimeAndReadBack) {
    ExtrasManager* extras = Extras();
    EXPECT_TRUE(extras->unlocked.empty());
    EXPECT_FALSE(extras->wereNewExtrasUnlocked);
    EXPECT_EQ(extras->maxEverLevel, 2);
    EXPECT_FALSE(engine::Files::Exists(Path())) << "nothing written by reading";

    LogCapture log;
    extras->UnlockExtra("EXTRA_02_TITLE");
    EXPECT_TRUE(log.Contains(LogType::Error, "Writing extras"));
    auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->unlocked, std::vector<std::string>{"EXTRA_02_TITLE"});
    EXPECT_TRUE(disk->wereNewAdded);

    // A repeated unlock and an unchanged highest stage still write the file.
    engine::Files::Delete(Path());
    // The file was deleted just before, so finding it again proves that this call wrote it,
    // although the list keeps a single entry.
    extras->UnlockExtra("EXTRA_02_TITLE");
    EXPECT_EQ(extras->unlocked.size(), 1u);
    ASSERT_TRUE(OnDisk());
    engine::Files::Delete(Path());
    extras->RecalcMaxLevelIndex(5);
    // A lower stage does not replace a higher one: after 5, the 3 leaves 5 both in memory and in
    // the file.
    extras->RecalcMaxLevelIndex(3);
    EXPECT_EQ(extras->maxEverLevel, 5);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->mel, 5);

    // The next run reads it all back; a second manager of this run does nothing.
    extras->wereNewExtrasUnlocked = false;  // the extras screen was seen: written with the next change
    // A new title raises the flag again before the write, which is why the next run reads true
    // despite the line above.
    extras->UnlockExtra("EXTRA_05_TITLE");
    // The old manager has to go first. While it lives, another one counts as the second and reads
    // nothing.
    engine::DestroyNow(extras->gameObject());
    Step();
    ExtrasManager* next = Extras();
    EXPECT_EQ(ExtrasManager::instance(), next);
    EXPECT_EQ(next->unlocked, (std::vector<std::string>{"EXTRA_02_TITLE", "EXTRA_05_TITLE"}));
    EXPECT_TRUE(next->wereNewExtrasUnlocked);
    EXPECT_EQ(next->maxEverLevel, 5);
    // The file now holds two titles, so an empty list here shows that the second manager did not
    // read it. Its object stays alive, and the instance remains the first one.
    ExtrasManager* later = Extras("Later");
    Step();
    EXPECT_EQ(ExtrasManager::instance(), next);
    EXPECT_NE(later->gameObject(), nullptr);
    EXPECT_TRUE(later->unlocked.empty()) << "not read";
}

// Stage 2 is the lower limit: 0 and -3 are raised to it, and 2 itself passes unchanged.
TEST_F(ExtrasManagerTest, ASmallMelReadsAsTheFirstStage) {
    for (int mel : {0, -3, 2}) {
        SCOPED_TRACE(mel);
        WriteJson(R"({"unlocked":[],"wereNewAdded":false,"mel":)" + std::to_string(mel) + "}");
        ExtrasManager* extras = Extras();
        EXPECT_EQ(extras->maxEverLevel, 2);
        // Frees the instance, so the manager of the next pass reads its own file.
        engine::DestroyNow(extras->gameObject());
    }
}

// Covers a stream that ends too early and a sound stream whose flag has the wrong type. Both hold
// the title a and stage 4, so a manager that took over the readable part would fail the checks for
// an empty list and stage 2.
TEST_F(ExtrasManagerTest, ADamagedFileIsKeptAsideAndTheNextChangeWritesAFreshOne) {
    const std::vector<std::string> texts = {"cut", R"({"unlocked":["a"],"wereNewAdded":"yes","mel":4})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Frees the first copy name, so its presence later proves that this pass made the copy.
        engine::Files::Delete(Path() + ".damaged-1");
        if (text == "cut") {
            auto bytes = *ExtrasFileBytes({{"a"}, true, 4});
            // Cuts off the end marker and the last four characters of the Base64 text.
            bytes.resize(bytes.size() - 5);
            engine::Files::WriteAllBytes(Path(), bytes);
        } else {
            WriteJson(text);
        }
        LogCapture log;
        ExtrasManager* extras = Extras();
        EXPECT_TRUE(extras->unlocked.empty());
        EXPECT_FALSE(extras->wereNewExtrasUnlocked);
        EXPECT_EQ(extras->maxEverLevel, 2);
        EXPECT_TRUE(log.Contains(LogType::Error, "extras.sav"));
        EXPECT_TRUE(engine::Files::Exists(Path() + ".damaged-1"));
        // The damaged file is moved, not copied. The empty path is what allows the next unlock to
        // write a fresh file.
        EXPECT_FALSE(engine::Files::Exists(Path()));
        extras->UnlockExtra("EXTRA_01_TITLE");
        ASSERT_TRUE(OnDisk());
        EXPECT_EQ(OnDisk()->unlocked, std::vector<std::string>{"EXTRA_01_TITLE"});
        engine::DestroyNow(extras->gameObject());
        engine::Files::Delete(Path());
    }
}

TEST_F(ExtrasManagerTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    auto bytes = *ExtrasFileBytes({{"a"}, true, 4});
    // Dropping one byte takes away just the end marker. The text is complete, yet the stream still
    // counts as damaged.
    bytes.resize(bytes.size() - 1);
    engine::Files::WriteAllBytes(Path(), bytes);
    // Has to come before the manager is created, since that is when it looks for a free copy name.
    engine::testing_support::TakeEveryDamagedCopyName(Path());
    LogCapture log;
    ExtrasManager* extras = Extras();
    EXPECT_TRUE(extras->fileKept());
    // Both changes would normally write the file. Here they stay in memory, and the comparison at
    // the end shows the damaged bytes untouched.
    extras->UnlockExtra("EXTRA_01_TITLE");
    extras->RecalcMaxLevelIndex(3);
    EXPECT_TRUE(log.Contains(LogType::Error, "not saved over"));
    EXPECT_EQ(engine::Files::ReadAllBytes(Path()).value_or(std::vector<std::uint8_t>{}), bytes);
}

// The DISABLED_ prefix makes GoogleTest skip this unless disabled tests are asked for. It expects
// one title to count 100 / 8 = 12.5 towards the first achievement and 100 / 9 towards the second.
TEST_F(ExtrasManagerTest, DISABLED_UnlocksReportPercentagesAndGrantAtEightAndAtAll) {
    ServiceFile(true);
    Manager();
    ExtrasManager* extras = Extras();
    Step(4);
    const auto list = StubChaptersManager().GetExtras();
    ASSERT_EQ(list.size(), 9u);
    for (const ExtrasData& e : list) {
        extras->UnlockExtra(e.title);
        extras->UnlockExtra(e.title);  // repeated: no report
        Step(2);
    }
    EXPECT_EQ(Increments(), 0);
    const std::vector<double> half = Percents("ACH_06_BAG_OF_MEMORIES");
    ASSERT_GE(half.size(), 8u);
    EXPECT_EQ(std::vector<double>(half.begin(), half.begin() + 8), (std::vector<double>{12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100}));
    // Uncapped, the ninth title would report 9 * 12.5 = 112.5.
    for (size_t i = 8; i < half.size(); ++i) EXPECT_EQ(half[i], 100) << "the grant at eight, and never above 100";
    const std::vector<double> all = Percents("ACH_05_MEMENTO");
    ASSERT_GE(all.size(), 9u);
    EXPECT_DOUBLE_EQ(all[0], 100.0 / 9);
    // The eighth title gives 88.9 here while the other achievement is already full, so the two
    // shares must be worked out separately.
    EXPECT_DOUBLE_EQ(all[7], 800.0 / 9);
    EXPECT_DOUBLE_EQ(all.back(), 100) << "granted with the ninth";
}

// Also skipped by its prefix. Three titles are 3 / 8 = 37.5 of one achievement, less than the
// stored 50, so nothing is sent. They are 3 / 9 = 33.3 of the other, for which the service file
// has no entry, so one report is expected.
TEST_F(ExtrasManagerTest, DISABLED_AtSignInTheShareIsReportedAgainOnlyWhereTheServiceHoldsLess) {
    WriteJson(R"({"unlocked":["EXTRA_01_TITLE","EXTRA_02_TITLE","EXTRA_03_TITLE"],"wereNewAdded":false,"mel":2})");
    ServiceFile(true, R"([{"id": "ACH_06_BAG_OF_MEMORIES", "percent": 50}])");
    ExtrasManager* extras = Extras();
    Step();
    Manager();  // the achievement manager comes later than the extras manager
    Step(6);
    EXPECT_EQ(extras->unlocked.size(), 3u);
    EXPECT_TRUE(Percents("ACH_06_BAG_OF_MEMORIES").empty()) << "the service holds 50 of 37.5";
    ASSERT_EQ(Percents("ACH_05_MEMENTO").size(), 1u);
    EXPECT_DOUBLE_EQ(Percents("ACH_05_MEMENTO")[0], 100.0 / 3);
    EXPECT_EQ(Increments(), 0);
}

}  // namespace
}  // namespace tavlin::test
