/*
 * Keeps decoded clips in a map keyed by file name and reads a file the first time it is asked for.
 * Find and Add both compare the stored data path with the current one first, so clips from one
 * data folder are not served for another. Failures are stored as null entries. The map shares
 * ownership of its clips, so a caller's pointer outlives a Reset.
 */
#include "engine/audio/clip_library.h"

#include <string>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/string_hash.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"

namespace engine {
namespace {

// A file this large on disk cannot decode under the limit at any rate the reader takes.
constexpr std::int64_t kClipLibraryMaxFileBytes = static_cast<std::int64_t>(kMaxDecodedClipBytes) * 4;

struct ClipLibraryState {
    std::unordered_map<std::string, std::shared_ptr<const PcmClip>, StringHash, std::equal_to<>> clips;  // null: failed
    std::string dataPath;
};

ClipLibraryState& ClipLibraryS() {
    static ClipLibraryState s;
    return s;
}

// The checks run from cheap to costly: name, existence, size on disk, then reading and decoding.
// Each failure logs its own reason and returns null.
std::shared_ptr<const PcmClip> ClipLibraryRead(const std::string& file) {
    if (!IsPlainFileName(file)) {
        Log::Error("Sound clip \"" + file + "\" is not a plain file name; it plays silent");
        return nullptr;
    }
    std::string path = Application::dataPath() + "/sound/clips/" + file;
    if (!Files::Exists(path)) {
        Log::Error("Sound clip " + path + " is missing; it plays silent");
        return nullptr;
    }
    // Checked before ReadAllBytes so that an oversized file is not loaded into memory just to be
    // refused.
    if (Files::Length(path) > kClipLibraryMaxFileBytes) {
        Log::Error("Sound clip " + path + " is too large; it plays silent");
        return nullptr;
    }
    auto bytes = Files::ReadAllBytes(path);
    if (!bytes) {
        Log::Error("Sound clip " + path + " cannot be read; it plays silent");
        return nullptr;
    }
    std::string error;
    auto clip = DecodeWav(*bytes, file, error);
    if (!clip) Log::Error("Sound clip " + path + ": " + error + "; it plays silent");
    return clip;
}

}  // namespace

std::shared_ptr<const PcmClip> ClipLibrary::Find(std::string_view file) {
    auto& s = ClipLibraryS();
    if (s.dataPath != Application::dataPath()) {
        s.clips.clear();
        s.dataPath = Application::dataPath();
    }
    // A null entry counts as found, so a bad file is neither read nor logged again.
    if (auto it = s.clips.find(file); it != s.clips.end()) return it->second;
    std::string name(file);
    auto clip = ClipLibraryRead(name);
    s.clips.emplace(std::move(name), clip);
    return clip;
}

void ClipLibrary::Add(std::string_view file, std::shared_ptr<const PcmClip> clip) {
    auto& s = ClipLibraryS();
    if (s.dataPath != Application::dataPath()) {
        s.clips.clear();
        s.dataPath = Application::dataPath();
    }
    // Replaces an existing entry, including a null left by a failed read.
    s.clips[std::string(file)] = std::move(clip);
}

void ClipLibrary::Reset() {
    ClipLibraryS().clips.clear();
    ClipLibraryS().dataPath.clear();
}

}  // namespace engine
