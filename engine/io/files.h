#pragma once
// Files and folders. Failures come back as false / nullopt with a logged error naming the
// path; nothing throws. Writes are always atomic: the bytes go to a temporary file in the
// same folder, are flushed to disk and renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never half of one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

using Path = std::filesystem::path;

// `a/b`, without doubling a separator.
std::string Combine(std::string_view a, std::string_view b);

bool Exists(const Path& file);  // a regular file (or a link to one)
bool DirectoryExists(const Path& dir);
// Anything at that path: a file, a folder, a link (also a broken one).
bool PathExists(const Path& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateDirectories(const Path& dir);
// Size in bytes, or -1 when there is no such file.
std::int64_t Length(const Path& file);

// True when the file is gone afterwards (also when it never existed).
bool Delete(const Path& file);
// Removes the folder with its files and subfolders; true when it is gone afterwards.
bool DeleteDirectory(const Path& dir);

// Whole file; a leading UTF-8 byte-order mark is dropped from text.
std::optional<std::string> ReadAllText(const Path& file);
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& file);
// The first line without its line break ("" for an empty file).
std::optional<std::string> FirstLine(const Path& file);

// Streams bytes into a hidden temporary file next to the target ("<dir>/.<name>.<tag>-<pid>-<n>",
// created new, never through an existing link) that replaces the target only on Commit,
// after it is flushed to disk. Dropped without Commit, the temporary file is removed.
// Nothing is logged here; error() says what failed, naming the target.
class AtomicWriter {
public:
    explicit AtomicWriter(const Path& file, std::string_view tag = "tmp");
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool Write(const void* data, std::size_t size);
    bool Commit();

private:
    void Fail(int err);
    Path file_;
    Path temp_;
    int fd_ = -1;
    std::string error_;
};

// Temporary files a crashed run left in dir and below (".<name>.tmp-<pid>-<n>",
// ".<name>.part-<pid>-<n>" of a process that is gone); returns how many were removed.
int RemoveStaleTemporaries(const Path& dir);

// Atomic replace; the folder must exist. On failure the old file is untouched.
bool WriteAllText(const Path& file, std::string_view text);
bool WriteAllBytes(const Path& file, std::span<const std::uint8_t> bytes);

// Full paths of the regular files directly in dir, sorted by file name; with an extension
// (".json") only those. A missing folder gives an empty list.
std::vector<std::string> ListFiles(const Path& dir, std::string_view extension = {});
// Full paths of the subfolders directly in dir, sorted by name.
std::vector<std::string> ListDirectories(const Path& dir);

// Copies the tree under from into to (created as needed), replacing files of the same name.
bool CopyDirectory(const Path& from, const Path& to);
// Renames a file or folder, replacing a file at to.
bool Rename(const Path& from, const Path& to);
// Renames the file to "<file>.<tag>-<n>" with the first free n >= 1 and returns that path,
// so a damaged file is kept for inspection instead of being overwritten.
std::optional<std::string> MoveAside(const Path& file, std::string_view tag);
// A stored file that could not be read as what it should hold: moved aside as
// "<file>.damaged-<n>" and logged ("<file>: <what> kept as ..."), so that the next save writes a
// fresh file beside it. False, logged, when it cannot be moved: the caller must then not save
// over it.
bool KeepDamagedAside(const Path& file, std::string_view what);

}  // namespace engine::Files
