#pragma once
// BundleDataModel: one entry of the bundle index (which stages a bundle holds, where to fetch
// it, its size, version and digest). The index is a JSON array of these; outside input, so it
// is checked whole before it is used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlin {

enum class BundleState { None = 0, StartedDownloading = 1, AlreadyDownloaded = 2, StartedLoading = 3, AlreadyLoaded = 4 };

class BundleModel {
public:
    struct BundleDataModel {
        std::string Name;                   // file name in the bundle folder; key of the loaded bundle
        std::string Url;                    // where the file comes from
        BundleState State = BundleState::None;
        std::vector<std::int32_t> AllScenesIndexes;  // stages in the bundle, in scene-path order
        std::string Size;                   // bytes, decimal; may be empty
        double Version = 1;
        std::string Sha256;                 // digest of the file, lower-case hex; empty in old indices
    };
};

using BundleDataModel = BundleModel::BundleDataModel;

// Largest index and bundle files accepted.
inline constexpr std::uint64_t kMaxIndexBytes = 1u << 20;
inline constexpr std::uint64_t kMaxBundleBytes = std::uint64_t{512} << 20;
inline constexpr std::size_t kMaxIndexEntries = 1000;

// Parses and checks an index. Any bad entry (a name that is not a plain file name, a bad size,
// digest or stage list) refuses the whole index with a logged error. An entry without a digest
// is kept with a warning: its file is only ever loaded from disk, never downloaded.
std::optional<std::vector<BundleDataModel>> ParseBundleIndex(std::string_view text, std::string_view source);
std::string WriteBundleIndex(const std::vector<BundleDataModel>& index);

// The size text as a number of bytes, read in the invariant culture; nullopt for an empty
// text or one that is not a plain non-negative decimal number.
std::optional<double> ParseBundleSize(std::string_view size);

// Downloads go over https; plain http only to this machine (test servers).
bool IsAllowedDownloadUrl(std::string_view url);

}  // namespace tavlin
