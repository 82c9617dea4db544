/*
 * Reads whole files from below a root folder, as checked text or as raw bytes. The loaders share
 * AssetPath, which turns the relative name into a full path and stops early if the name is refused
 * or the file is absent. Failure travels up as nullopt, so an empty file stays distinct from a
 * failed read.
 */
#include "engine/net/streamed_assets.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"
#include "engine/io/utf8.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The full path of an asset that exists; nullopt (logged) otherwise.
std::optional<std::string> AssetPath(std::string_view root, std::string_view relativePath) {
    // Joined before the disk is touched, so a refused name is not even looked up.
    auto path = SafeJoinPath(root, relativePath);  // logs a refused name
    if (!path) return std::nullopt;
    if (!Files::Exists(*path)) {
        Log::Error("Streamed asset not found: " + *path);
        return std::nullopt;
    }
    return path;
}

// The size is tested first, so files shorter than three bytes give false without reading past the
// end.
bool StartsWithBom(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

}  // namespace

std::optional<std::string> LoadFromStreamingAssets(std::string_view root, std::string_view relativePath) {
    auto path = AssetPath(root, relativePath);
    if (!path) return std::nullopt;
    auto text = Files::ReadAllText(*path);  // logs a read failure; drops a byte-order mark
    if (!text) return std::nullopt;
    // Checked after reading, so callers can rely on valid UTF-8 in whatever text they get.
    if (!IsValidUtf8(*text)) {
        Log::Error("Streamed asset is not UTF-8 text: " + *path);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> LoadFromStreamingAssets(std::string_view relativePath) {
    return LoadFromStreamingAssets(Application::streamingAssetsPath(), relativePath);
}

std::optional<std::vector<std::uint8_t>> LoadBytesFromStreamingAssets(std::string_view root, std::string_view relativePath) {
    auto path = AssetPath(root, relativePath);
    if (!path) return std::nullopt;
    return Files::ReadAllBytes(*path);
}

std::optional<std::vector<std::uint8_t>> LoadBytesFromStreamingAssetsSkippingBom(std::string_view root,
                                                                                 std::string_view relativePath) {
    auto bytes = LoadBytesFromStreamingAssets(root, relativePath);
    if (!bytes) return std::nullopt;
    if (StartsWithBom(*bytes)) {
        // The bytes EF BB BF 41 become 41; a file holding just the mark becomes an empty vector,
        // not nullopt.
        bytes->erase(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(kByteOrderMark.size()));
    } else {
        Log::Warning("Streamed asset has no byte-order mark, nothing skipped: " + std::string(relativePath));
    }
    return bytes;
}

}  // namespace engine
