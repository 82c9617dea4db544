/*
 * Exercises the Files functions on a real temporary folder, with a log capture beside it to see
 * which failures are reported. The main rule under test is that a write goes to a temporary file
 * first and takes the target's place by a rename, so a failed write leaves the old contents and no
 * leftovers. Several tests force such failures: a missing folder, a folder as the target, a
 * file-size limit and missing permissions. The rest covers reading, listing, copying, deleting,
 * moving damaged files aside and clearing temporaries left by dead processes. Problems come back
 * as false, -1, an empty list or an empty optional, not as exceptions.
 */
#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

class FilesTest : public ::testing::Test {
protected:
    TempFolder dir;
    LogCapture log;

    // Cuts full paths down to file names and keeps their order, so a test can compare a listing
    // without knowing the temporary folder.
    std::vector<std::string> Names(const std::vector<std::string>& paths) {
        std::vector<std::string> names;
        for (const auto& p : paths) names.push_back(fs::path(p).filename().string());
        return names;
    }
};

TEST_F(FilesTest, WriteThenReadTextAndBytes) {
    std::string path = dir / "save.json";
    ASSERT_TRUE(Files::WriteAllText(path, "{\"a\":1}"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::Length(path), 7);
    EXPECT_EQ(Files::ReadAllText(path), "{\"a\":1}");
    ASSERT_TRUE(Files::WriteAllText(path, "second"));  // replaces
    EXPECT_EQ(Files::ReadAllText(path), "second");

    // The zero bytes make sure that contents are not cut off as a C string would be.
    std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteAllBytes(dir / "extras", bytes));
    EXPECT_EQ(Files::ReadAllBytes(dir / "extras"), bytes);
    ASSERT_TRUE(Files::WriteAllText(dir / "empty", ""));
    // An empty file gives an empty string, which is a successful read and differs from the empty
    // optional of a missing file.
    EXPECT_EQ(Files::ReadAllText(dir / "empty"), "");
    // No temporary file stays behind.
    EXPECT_EQ(Names(Files::ListFiles(dir.path())), (std::vector<std::string>{"empty", "extras", "save.json"}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FilesTest, TextReadingDropsAByteOrderMark) {
    ASSERT_TRUE(Files::WriteAllText(dir / "bom.txt", "\xEF\xBB\xBFhello"));
    EXPECT_EQ(Files::ReadAllText(dir / "bom.txt"), "hello");
    // Only text reading drops the mark; as bytes the file is still 3 + 5 = 8 long.
    EXPECT_EQ(Files::ReadAllBytes(dir / "bom.txt")->size(), 8u);
}

TEST_F(FilesTest, FirstLine) {
    // Both kinds of line end are cut off. An empty file and an empty first line give "" and not a
    // failure.
    const struct { const char* text; const char* line; } cases[] = {
        {"1234\r\nrest", "1234"}, {"1234\nrest", "1234"}, {"only", "only"}, {"", ""}, {"\nsecond", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::WriteAllText(dir / "version.txt", c.text));
        EXPECT_EQ(Files::FirstLine(dir / "version.txt"), c.line) << c.text;
    }
}

TEST_F(FilesTest, MissingFilesAreReportedNotThrown) {
    EXPECT_FALSE(Files::ReadAllText(dir / "none"));
    EXPECT_TRUE(log.Contains(LogType::Error, "none"));
    EXPECT_FALSE(Files::ReadAllBytes(dir / "none"));
    EXPECT_FALSE(Files::FirstLine(dir / "none"));
    EXPECT_EQ(Files::Length(dir / "none"), -1);
    EXPECT_FALSE(Files::Exists(dir / "none"));
    EXPECT_FALSE(Files::Exists(dir.path()));  // a folder is not a file
    // Deleting what is not there succeeds, because the wanted state is already reached.
    EXPECT_TRUE(Files::Delete(dir / "none"));
    EXPECT_TRUE(Files::ListFiles(dir / "none").empty());
    EXPECT_FALSE(Files::ReadAllText(dir.path()));  // reading a folder
}

TEST_F(FilesTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(Files::WriteAllText(dir / "no/such/folder/file.txt", "x"));
    EXPECT_TRUE(log.Contains(LogType::Error, "file.txt"));
}

TEST_F(FilesTest, FailedRenameLeavesNoTemporary) {
    // The target is a folder with something in it: the final rename fails.
    ASSERT_TRUE(Files::CreateDirectories(dir / "target"));
    // The file inside matters: a rename may replace an empty folder in some cases, but not one
    // with contents.
    ASSERT_TRUE(Files::WriteAllText(dir / "target/keep", "k"));
    EXPECT_FALSE(Files::WriteAllText(dir / "target", "new"));
    EXPECT_TRUE(log.Contains(LogType::Error, "target"));
    // The listing leaves out the folder "target", so empty means that the temporary beside it was
    // removed.
    EXPECT_TRUE(Files::ListFiles(dir.path()).empty());
    EXPECT_EQ(Files::ReadAllText(dir / "target/keep"), "k");
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFile) {
    std::string path = dir / "progress.json";
    ASSERT_TRUE(Files::WriteAllText(path, "old contents"));
    // A file-size limit makes the write fail part way, even for root.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error; by default the signal
    // would end the test process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    // Sixteen bytes are far fewer than the 4096 written below.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = Files::WriteAllText(path, std::string(4096, 'x'));
    // Limit and signal handler are put back before any check runs, since a failing check may
    // itself need to write output to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains(LogType::Error, "progress.json"));
    EXPECT_EQ(Files::ReadAllText(path), "old contents");
    EXPECT_EQ(Names(Files::ListFiles(dir.path())), std::vector<std::string>{"progress.json"});
}

TEST_F(FilesTest, FailedWriteInReadOnlyFolderLeavesTheOldFile) {
    std::string path = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    bool ok = false;
    if (geteuid() != 0) {
        // Read and execute without write: the old file can still be reached, but no temporary can
        // be created next to it.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        ok = Files::WriteAllText(path, "new");
        // Write access has to come back before the checks, or the folder could not be emptied at
        // the end of the test.
        fs::permissions(dir.path(), fs::perms::owner_all);
    } else {
        // Root writes into any folder: a file where the folder should be fails the same way.
        ok = Files::WriteAllText(path + "/inner.json", "new");
        EXPECT_TRUE(log.Contains(LogType::Error, "inner.json"));
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Files::ReadAllText(path), "old");
    EXPECT_EQ(Names(Files::ListFiles(dir.path())), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilesTest, AtomicWriterReplacesOnlyOnCommit) {
    std::string path = dir / "download.bin";
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    {
        // The inner block ends this writer's life without a Commit, and its destructor has to
        // remove the temporary.
        Files::AtomicWriter writer(path, "part");
        ASSERT_TRUE(writer.ok()) << writer.error();
        EXPECT_TRUE(writer.Write("abc", 3));
        EXPECT_EQ(Files::ReadAllText(path), "old");  // dropped without Commit
    }
    EXPECT_EQ(Files::ReadAllText(path), "old");
    EXPECT_EQ(Names(Files::ListFiles(dir.path())), std::vector<std::string>{"download.bin"});
    Files::AtomicWriter writer(path, "part");
    EXPECT_TRUE(writer.Write("new ", 4));
    EXPECT_TRUE(writer.Write("bytes", 5));
    ASSERT_TRUE(writer.Commit()) << writer.error();
    EXPECT_EQ(Files::ReadAllText(path), "new bytes");
    // The writer is still alive here, so it is Commit and not the destructor that leaves no
    // temporary behind.
    EXPECT_EQ(Names(Files::ListFiles(dir.path())), std::vector<std::string>{"download.bin"});

    // A writer that could not open its temporary says so through ok() and error(), and a later
    // Commit has to fail too.
    Files::AtomicWriter nowhere(dir / "missing/x.bin");
    EXPECT_FALSE(nowhere.ok());
    EXPECT_NE(nowhere.error().find("missing/x.bin"), std::string::npos) << nowhere.error();
    EXPECT_FALSE(nowhere.Commit());
}

TEST_F(FilesTest, AWriteReplacesALinkInsteadOfFollowingIt) {
    std::string target = dir / "elsewhere.txt";
    ASSERT_TRUE(Files::WriteAllText(target, "keep"));
    // Opening the link for writing would change elsewhere.txt. A rename replaces the link itself,
    // so the picture ends up in a plain file and the old target keeps its text.
    fs::create_symlink(target, dir / "shot.png");
    ASSERT_TRUE(Files::WriteAllText(dir / "shot.png", "picture"));
    EXPECT_FALSE(fs::is_symlink(dir / "shot.png"));
    EXPECT_EQ(Files::ReadAllText(dir / "shot.png"), "picture");
    EXPECT_EQ(Files::ReadAllText(target), "keep");
}

TEST_F(FilesTest, StaleTemporariesOfGoneProcessesAreRemoved) {
    const std::string live = std::to_string(getpid());
    const std::string gone = "999999999";  // above any pid_max
    ASSERT_TRUE(Files::CreateDirectories(dir / "saves"));
    // A temporary is named with a leading dot, the file name, a tag, the process id and a number,
    // as in ".prefs.json.tmp-12-0". Each of these breaks the pattern somewhere: no ids at all, no
    // last number, no leading dot, or a letter in the process id. They may be a user's own files
    // and have to stay.
    const char* kept[] = {"prefs.json", ".prefs.json.tmp-", ".prefs.json.tmp-12-", "prefs.json.tmp-1-2", ".x.tmp-1a-2"};
    for (const char* name : kept) ASSERT_TRUE(Files::WriteAllText(dir / name, "x"));
    // This process is running, so its temporary may still be in use and must survive.
    ASSERT_TRUE(Files::WriteAllText(dir / (".prefs.json.tmp-" + live + "-0"), "mine"));
    ASSERT_TRUE(Files::WriteAllText(dir / (".prefs.json.tmp-" + gone + "-3"), "crash"));
    ASSERT_TRUE(Files::WriteAllText(dir / ("saves/.slot.json.tmp-" + gone + "-0"), "crash"));
    ASSERT_TRUE(Files::WriteAllText(dir / (".bundle.part-" + gone + "-12"), "crash"));

    // The three are the "crash" files. One lies in a subfolder and one uses the tag "part", so the
    // search goes down into folders and is not tied to "tmp".
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path()), 3);
    // Listed by name, and where our own temporary falls depends on the pid.
    std::vector<std::string> left{".prefs.json.tmp-", ".prefs.json.tmp-12-", ".prefs.json.tmp-" + live + "-0",
                                  ".x.tmp-1a-2", "prefs.json", "prefs.json.tmp-1-2"};
    // Sorted by plain byte order, the same order ListFiles uses.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(Files::ListFiles(dir.path())), left);
    EXPECT_TRUE(Files::ListFiles(dir / "saves").empty());
}

TEST_F(FilesTest, ListFilesIsSortedTopLevelOnly) {
    for (const char* name : {"b.json", "a.json", "C.json", "c.txt", "a10.json", "a2.json"})
        ASSERT_TRUE(Files::WriteAllText(dir / name, name));
    ASSERT_TRUE(Files::CreateDirectories(dir / "sub/deeper"));
    ASSERT_TRUE(Files::WriteAllText(dir / "sub/inner.json", "x"));
    // Byte order puts capitals first, "a.json" before "a10.json" because a dot sorts below digits,
    // and "a10" before "a2" because 1 is below 2.
    EXPECT_EQ(Names(Files::ListFiles(dir.path())),
              (std::vector<std::string>{"C.json", "a.json", "a10.json", "a2.json", "b.json", "c.txt"}));
    EXPECT_EQ(Names(Files::ListFiles(dir.path(), ".json")),
              (std::vector<std::string>{"C.json", "a.json", "a10.json", "a2.json", "b.json"}));
    // The results are full paths, ready to pass to the other functions.
    EXPECT_EQ(Files::ListFiles(dir.path()).front(), dir / "C.json");
    EXPECT_EQ(Names(Files::ListDirectories(dir.path())), std::vector<std::string>{"sub"});
}

TEST_F(FilesTest, CopyAndDeleteTrees) {
    ASSERT_TRUE(Files::CreateDirectories(dir / "src/a/b"));
    ASSERT_TRUE(Files::WriteAllText(dir / "src/top.txt", "1"));
    ASSERT_TRUE(Files::WriteAllText(dir / "src/a/b/deep.txt", "2"));
    ASSERT_TRUE(Files::CreateDirectories(dir / "dst"));
    ASSERT_TRUE(Files::WriteAllText(dir / "dst/top.txt", "old"));
    // Copying into an existing folder merges: top.txt is overwritten and the missing subfolders
    // are created.
    ASSERT_TRUE(Files::CopyDirectory(dir / "src", dir / "dst"));
    EXPECT_EQ(Files::ReadAllText(dir / "dst/top.txt"), "1");
    EXPECT_EQ(Files::ReadAllText(dir / "dst/a/b/deep.txt"), "2");
    EXPECT_FALSE(Files::CopyDirectory(dir / "missing", dir / "x"));

    ASSERT_TRUE(Files::DeleteDirectory(dir / "src"));
    EXPECT_FALSE(Files::DirectoryExists(dir / "src"));
    EXPECT_TRUE(Files::DeleteDirectory(dir / "src"));  // already gone
    EXPECT_TRUE(Files::Delete(dir / "dst/top.txt"));
    EXPECT_FALSE(Files::Exists(dir / "dst/top.txt"));
}

TEST_F(FilesTest, MoveAsideNumbersCopies) {
    std::string path = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteAllText(path, "one"));
    EXPECT_EQ(Files::MoveAside(path, "damaged"), path + ".damaged-1");
    ASSERT_TRUE(Files::WriteAllText(path, "two"));
    // The name with 1 is taken by the first copy, so the second gets 2 and neither is lost.
    EXPECT_EQ(Files::MoveAside(path, "damaged"), path + ".damaged-2");
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(Files::ReadAllText(path + ".damaged-1"), "one");
    EXPECT_EQ(Files::ReadAllText(path + ".damaged-2"), "two");
    EXPECT_FALSE(Files::MoveAside(dir / "none", "damaged"));
}

TEST(FilesCombine, JoinsWithOneSeparator) {
    // The parts meet with exactly one slash, whether none, one or both bring their own. An empty
    // part adds no slash, so a relative name does not turn into a path from the root.
    EXPECT_EQ(Files::Combine("a", "b"), "a/b");
    EXPECT_EQ(Files::Combine("a/", "b"), "a/b");
    EXPECT_EQ(Files::Combine("a/", "/b"), "a/b");
    EXPECT_EQ(Files::Combine("", "b"), "b");
    EXPECT_EQ(Files::Combine("a", ""), "a");
}

}  // namespace
}  // namespace engine
