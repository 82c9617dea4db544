#pragma once
// Blocking reads of the assets streamed with the game (<data>/StreamingAssets). Every part of
// the relative path must be a plain file name (SafeJoinPath), since parts of it come from
// outside (movie, subtitle and save names). A missing or unreadable file gives nullopt and a
// logged error; an error text is never handed back as content.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file as UTF-8 text, a leading byte-order mark dropped; text that is not UTF-8 is refused.
std::optional<std::string> LoadFromStreamingAssets(std::string_view root, std::string_view relativePath);
// Under Application::streamingAssetsPath().
std::optional<std::string> LoadFromStreamingAssets(std::string_view relativePath);

// The file's bytes as stored.
std::optional<std::vector<std::uint8_t>> LoadBytesFromStreamingAssets(std::string_view root, std::string_view relativePath);

// The bytes after the 3-byte UTF-8 byte-order mark. A file that does not start with one is
// returned whole (with a warning), since dropping 3 bytes of real content would cut it.
std::optional<std::vector<std::uint8_t>> LoadBytesFromStreamingAssetsSkippingBom(std::string_view root,
                                                                                 std::string_view relativePath);

}  // namespace engine
