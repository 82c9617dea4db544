/*
 * Wraps POSIX calls and std::filesystem so that file errors become return values, with the reason
 * logged by the operations that read, write, list, copy, move or delete. The read functions share
 * ReadInto, which collects a whole file in memory. The whole-file write functions share
 * AtomicWrite, which drives one AtomicWriter through Write and then Commit and logs its stored
 * error. An AtomicWriter fills a temporary file whose name carries the process id, and
 * RemoveStaleTemporaries later uses that id to tell leftovers of dead processes from files still
 * in use.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine::Files {
namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view what, const Path& path, const std::string& reason) {
    Log::Error(std::string(what) + " \"" + path.string() + "\": " + reason);
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Reads the whole file into out; false with a logged error when it can't.
template <class Buffer>
bool ReadInto(const Path& file, Buffer& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        LogFailure("Cannot read", file, ErrnoText(errno));
        return false;
    }
    struct stat st {};
    // On Linux a folder opens read-only without an error and fails only at read, so it is caught
    // here to give a clearer message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        LogFailure("Cannot read", file, "it is a folder");
        return false;
    }
    // The size is just a hint to save reallocations. The loop below reads until end of file, so a
    // file that grows, shrinks or reports size 0 is still read to its end.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            int err = errno;
            ::close(fd);
            LogFailure("Cannot read", file, ErrnoText(err));
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

// Loops because write may take fewer bytes than asked: if 100 of 250 go through, data moves on by
// 100 and 150 remain. A call interrupted by a signal is repeated. Size 0 succeeds without any
// system call.
bool WriteFully(int fd, const char* data, std::size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The writer's destructor removes the temporary file when either step fails, so the error path
// only has to log.
bool AtomicWrite(const Path& file, const char* data, std::size_t size) {
    AtomicWriter writer(file);
    if (writer.Write(data, size) && writer.Commit()) return true;
    Log::Error(writer.error());
    return false;
}

// ".<name>.<tag>-<pid>-<n>": the pid, or 0 when the name is not a temporary file of ours.
long TemporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    for (const char* tag : {".tmp-", ".part-"}) {
        // The last occurrence is taken, since the target's own name may contain the tag. At
        // position 0 there would be no name between the leading dot and the tag.
        std::size_t at = name.rfind(tag);
        if (at == std::string::npos || at == 0) continue;
        std::size_t pidStart = at + std::strlen(tag);
        std::size_t dash = name.find('-', pidStart);
        if (dash == std::string::npos || dash == pidStart || dash + 1 == name.size()) continue;
        auto digits = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i)
                if (name[i] < '0' || name[i] > '9') return false;
            // At most nine digits, so std::stol below cannot overflow even where long has 32 bits.
            return to - from < 10;
        };
        if (!digits(pidStart, dash) || !digits(dash + 1, name.size())) continue;
        // For ".save.json.tmp-4321-7" the tag is found at 10, the digits start at 15 and the dash
        // is at 19, which gives 4321.
        return std::stol(name.substr(pidStart, dash - pidStart));
    }
    return 0;
}

// Shared by ListFiles and ListDirectories. The extension is compared as a plain, case-sensitive
// suffix of the name, and an empty one lets every name through.
std::vector<std::string> ListEntries(const Path& dir, bool wantDirectories, std::string_view extension) {
    std::vector<std::pair<std::string, std::string>> named;  // (file name, full path)
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        // A missing folder counts as an empty one and is not logged; other errors are.
        if (ec != std::errc::no_such_file_or_directory) LogFailure("Cannot list", dir, ec.message());
        return {};
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // Both checks follow links, so a link to a folder is listed as a folder and a link to a
        // file as a file.
        bool isDir = it->is_directory(ec);
        bool isFile = !isDir && it->is_regular_file(ec);
        if (wantDirectories ? !isDir : !isFile) continue;
        std::string name = it->path().filename().string();
        if (!extension.empty() &&
            (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(),
                                                            extension) != 0))
            continue;
        named.emplace_back(std::move(name), it->path().string());
    }
    if (ec) LogFailure("Cannot list", dir, ec.message());
    // Directory order is unspecified, so sorting makes the result repeatable. Names compare
    // character by character: "level10" comes before "level2".
    std::sort(named.begin(), named.end());
    std::vector<std::string> paths;
    paths.reserve(named.size());
    for (auto& [name, path] : named) paths.push_back(std::move(path));
    return paths;
}

}  // namespace

// A failure here is kept in error_, which makes ok() false and turns later Write and Commit calls
// into no-ops returning false. The counter is shared by all writers in the process, so two writers
// for the same target get different temporary names.
AtomicWriter::AtomicWriter(const Path& file, std::string_view tag) : file_(file) {
    static std::atomic<unsigned> counter{0};
    if (file.filename().empty()) {
        error_ = "Cannot write \"" + file.string() + "\": no file name";
        return;
    }
    // Hidden, unique per process and call, in the target's folder so the rename stays on one
    // file system.
    temp_ = file.parent_path() / ("." + file.filename().string() + "." + std::string(tag) + "-" +
                                  std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    // O_EXCL makes the open fail if the name is already taken instead of writing into a file this
    // object did not create. The mode given here, less the umask, is also what the target has
    // after the rename.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        int err = errno;
        // With temp_ empty the destructor unlinks nothing; the path may belong to someone else
        // when the open failed.
        temp_.clear();
        Fail(err);
    }
}

// Either member may already be spent: Commit sets fd_ to -1 once closed and clears temp_ once
// renamed, so after a successful Commit this does nothing.
AtomicWriter::~AtomicWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

// Keeps the first error, since later ones tend to be consequences of it.
void AtomicWriter::Fail(int err) {
    if (error_.empty()) error_ = "Cannot write \"" + file_.string() + "\": " + ErrnoText(err);
}

// May be called repeatedly to append. After a failure further calls write nothing, so a temporary
// file with a gap in it can never be committed.
bool AtomicWriter::Write(const void* data, std::size_t size) {
    if (!ok()) return false;
    int err = 0;
    if (!WriteFully(fd_, static_cast<const char*>(data), size, err)) Fail(err);
    return ok();
}

// The order matters: the data is flushed before the rename, so the target's name never points at
// contents that are not yet on disk. The descriptor is closed even when the flush fails, and a
// failure at any step up to the rename leaves the target alone and the temporary file to the
// destructor.
bool AtomicWriter::Commit() {
    if (!ok()) return false;
    if (::fsync(fd_) != 0) Fail(errno);
    int closed = ::close(fd_);
    // Cleared whatever close returned, because closing the same number again could hit a
    // descriptor opened elsewhere in the meantime.
    fd_ = -1;
    if (closed != 0) Fail(errno);
    if (ok() && ::rename(temp_.c_str(), file_.c_str()) != 0) Fail(errno);
    if (!ok()) return false;
    // The temporary name no longer exists; clearing it stops the destructor from unlinking it.
    temp_.clear();
    // Make the rename itself durable; a failure here loses nothing already written.
    Path dir = file_.parent_path();
    // A bare name such as "save.json" has an empty parent path, which means the current folder.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Best effort and silent: an unreadable or missing dir ends the walk, and whatever was found by
// then is still removed.
int RemoveStaleTemporaries(const Path& dir) {
    // Listed first, removed after: a folder changed while it is read may skip entries.
    std::vector<Path> stale;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code type;
        // Links are skipped, so only real files are judged by their name.
        if (it->is_symlink(type) || !it->is_regular_file(type)) continue;
        long pid = TemporaryOwner(it->path().filename().string());
        // A live process may still be writing it (another instance of the game).
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 sends nothing and only tests whether the process exists. EPERM means it exists
        // but belongs to another user, so its file is kept as well.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
        stale.push_back(it->path());
    }
    int removed = 0;
    for (const Path& file : stale) {
        std::error_code rm;
        if (fs::remove(file, rm)) ++removed;
    }
    return removed;
}

// An empty side returns the other unchanged. "a" with "b", "a/" with "b", "a" with "/b" and "a/"
// with "/b" all give "a/b".
std::string Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string r(a);
    if (r.back() != '/' && b.front() != '/') r += '/';
    if (r.back() == '/' && b.front() == '/') b.remove_prefix(1);
    r += b;
    return r;
}

bool Exists(const Path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool DirectoryExists(const Path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

// symlink_status looks at the link itself, so a link whose target is gone still counts.
bool PathExists(const Path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Success is judged by whether the folder is there at the end, not by the create call. The second
// error code keeps the first one intact for the message.
bool CreateDirectories(const Path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code check;
    if (fs::is_directory(dir, check)) return true;
    LogFailure("Cannot create folder", dir, ec ? ec.message() : "a file is in the way");
    return false;
}

std::int64_t Length(const Path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return -1;
    auto size = fs::file_size(file, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// A folder is refused here because fs::remove would delete an empty one. Removing a missing file
// sets no error and so returns true.
bool Delete(const Path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        LogFailure("Cannot delete", file, "it is a folder");
        return false;
    }
    fs::remove(file, ec);
    if (ec) {
        LogFailure("Cannot delete", file, ec.message());
        return false;
    }
    return true;
}

bool DeleteDirectory(const Path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (ec) {
        LogFailure("Cannot delete folder", dir, ec.message());
        return false;
    }
    return true;
}

// The mark is three bytes long and is dropped only at the very start. ReadAllBytes keeps it.
std::optional<std::string> ReadAllText(const Path& file) {
    std::string text;
    if (!ReadInto(file, text)) return std::nullopt;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& file) {
    std::vector<std::uint8_t> bytes;
    if (!ReadInto(file, bytes)) return std::nullopt;
    return bytes;
}

// Reads the whole file, then cuts at the first CR or LF, so "1.2\r\nnotes" gives "1.2" and a file
// starting with a line break gives "".
std::optional<std::string> FirstLine(const Path& file) {
    auto text = ReadAllText(file);
    if (!text) return std::nullopt;
    std::size_t end = text->find_first_of("\r\n");
    if (end != std::string::npos) text->resize(end);
    return text;
}

bool WriteAllText(const Path& file, std::string_view text) { return AtomicWrite(file, text.data(), text.size()); }

bool WriteAllBytes(const Path& file, std::span<const std::uint8_t> bytes) {
    return AtomicWrite(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::string> ListFiles(const Path& dir, std::string_view extension) {
    return ListEntries(dir, false, extension);
}

std::vector<std::string> ListDirectories(const Path& dir) { return ListEntries(dir, true, {}); }

bool CopyDirectory(const Path& from, const Path& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        LogFailure("Cannot copy folder", from, "no such folder");
        return false;
    }
    fs::create_directories(to, ec);
    // Cleared because the copy below reports its own error if the target folder could not be made.
    ec.clear();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        LogFailure("Cannot copy folder", from, ec.message());
        return false;
    }
    return true;
}

bool Rename(const Path& from, const Path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        LogFailure("Cannot rename", from, ec.message());
        return false;
    }
    return true;
}

// Tries suffixes 1 to 9999. With "a.json.damaged-1" present, "a.json" becomes "a.json.damaged-2".
// A failed rename ends the search at once, as Rename has already logged the reason.
std::optional<std::string> MoveAside(const Path& file, std::string_view tag) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = file.string() + "." + std::string(tag) + "-" + std::to_string(n);
        // Checks the entry itself, so a broken link also makes a name count as taken.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        if (!Rename(file, candidate)) return std::nullopt;
        return candidate;
    }
    LogFailure("Cannot move aside", file, "too many earlier copies");
    return std::nullopt;
}

// The result tells the caller whether the original path is free for a new save. On failure the
// file is still at its old place, and this line in the log follows the one from MoveAside.
bool KeepDamagedAside(const Path& file, std::string_view what) {
    if (auto aside = MoveAside(file, "damaged")) {
        Log::Error(file.string() + ": " + std::string(what) + " kept as " + *aside);
        return true;
    }
    Log::Error(file.string() + ": " + std::string(what) + " cannot be kept aside; the file is not saved over");
    return false;
}

}  // namespace engine::Files
