/*
 * Turns the text of a bundle index into checked entries and back, and decides which addresses a
 * download may use. Parsing runs from cheap limits to detail: text length, JSON syntax, array
 * shape, entry count, then each entry's fields, and the first failure logs an error and yields no
 * index. Size texts go through the same parser that other code can call, so an accepted non-empty
 * size is known to convert. Nothing here keeps state between calls.
 */
#include "game/stage/bundle_data_model.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/safe_join.h"
#include "engine/io/sha256.h"

namespace tavlin {

using engine::Log;
using engine::ordered_json;

// The character check leaves only digits and dots, so signs, spaces and exponents are refused;
// from_chars then ignores the locale. It must also consume the whole text: "12.5" gives 12.5, but
// "1.2.3" stops at the second dot and gives nullopt.
std::optional<double> ParseBundleSize(std::string_view size) {
    if (size.empty() || size.size() > 40) return std::nullopt;
    for (char c : size)
        if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != size.data() + size.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {
// Returns false so that a check can log and leave in one statement.
bool Fail(std::string_view source, size_t i, const std::string& what) {
    Log::Error(std::string(source) + ": entry " + std::to_string(i) + ": " + what + "; the index is not used");
    return false;
}

// Expects a freshly constructed entry: absent keys leave its defaults in place and stage numbers
// are appended. After a false return it may be half filled and must be dropped.
bool ReadEntry(const ordered_json& j, size_t i, std::string_view source, BundleDataModel& out) {
    if (!j.is_object()) return Fail(source, i, "not an object");
    // A missing or null key passes only when it is optional, leaving the value untouched; a value
    // of another type fails either way.
    auto text = [&](const char* key, std::string& value, bool required) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return !required;
        if (!it->is_string()) return false;
        value = it->get<std::string>();
        return true;
    };
    if (!text("Name", out.Name, true)) return Fail(source, i, "\"Name\" missing or not a text");
    // A leading dot could match the temporaries that the start-up clean-up deletes.
    if (!engine::IsPlainFileName(out.Name) || out.Name == "bundlesData.dat" || out.Name.front() == '.')
        return Fail(source, i, "\"Name\" is not a plain file name");
    if (!text("Url", out.Url, false)) return Fail(source, i, "\"Url\" is not a text");
    if (!text("Size", out.Size, false)) return Fail(source, i, "\"Size\" is not a text");
    if (!out.Size.empty() && !ParseBundleSize(out.Size)) return Fail(source, i, "\"Size\" is not a decimal number");
    if (!text("Sha256", out.Sha256, false)) return Fail(source, i, "\"Sha256\" is not a text");
    if (!out.Sha256.empty() && !engine::IsSha256Hex(out.Sha256)) return Fail(source, i, "\"Sha256\" is not 64 hex digits");
    // Upper-case digests are accepted but stored in the lower-case form that the field promises.
    for (char& c : out.Sha256) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto it = j.find("State"); it != j.end()) {
        // The range 0 to 4 matches the enumerators of BundleState, so the cast below yields a
        // named state.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 4)
            return Fail(source, i, "\"State\" is not a bundle state");
        out.State = static_cast<BundleState>(it->get<int>());
    }
    if (auto it = j.find("Version"); it != j.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) return Fail(source, i, "\"Version\" is not a number");
        out.Version = it->get<double>();
    }
    if (auto it = j.find("AllScenesIndexes"); it != j.end() && !it->is_null()) {
        if (!it->is_array() || it->size() > 1000) return Fail(source, i, "\"AllScenesIndexes\" is not a list of stages");
        for (const auto& v : *it) {
            // Checked at 64 bits before narrowing: 2147483648 is refused instead of wrapping to a
            // negative stage.
            if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
                return Fail(source, i, "\"AllScenesIndexes\" holds a value that is not a stage number");
            out.AllScenesIndexes.push_back(static_cast<std::int32_t>(v.get<long long>()));
        }
    }
    return true;
}
}  // namespace

// An empty array is a valid index and returns an empty vector, which differs from nullopt for a
// refused one.
std::optional<std::vector<BundleDataModel>> ParseBundleIndex(std::string_view text, std::string_view source) {
    if (text.size() > kMaxIndexBytes) {
        Log::Error(std::string(source) + ": larger than " + std::to_string(kMaxIndexBytes) + " bytes; the index is not used");
        return std::nullopt;
    }
    auto j = engine::ParseJson(text, source);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        Log::Error(std::string(source) + ": not a list of bundles; the index is not used");
        return std::nullopt;
    }
    if (j->size() > kMaxIndexEntries) {
        Log::Error(std::string(source) + ": more than " + std::to_string(kMaxIndexEntries) + " bundles; the index is not used");
        return std::nullopt;
    }
    std::vector<BundleDataModel> index;
    for (size_t i = 0; i < j->size(); ++i) {
        BundleDataModel entry;
        // One bad entry discards those already read, so callers get a whole index or none.
        if (!ReadEntry((*j)[i], i, source, entry)) return std::nullopt;
        if (entry.Sha256.empty())
            Log::Warning(std::string(source) + ": bundle " + entry.Name +
                         " has no SHA-256; it is loaded only when its file is already on this device");
        index.push_back(std::move(entry));
    }
    return index;
}

std::string WriteBundleIndex(const std::vector<BundleDataModel>& index) {
    ordered_json j = ordered_json::array();
    for (const BundleDataModel& e : index) {
        ordered_json o = ordered_json::object();
        o["Name"] = e.Name;
        o["Url"] = e.Url;
        o["State"] = static_cast<int>(e.State);
        o["AllScenesIndexes"] = e.AllScenesIndexes;
        o["Size"] = e.Size;
        o["Version"] = e.Version;
        // Left out when empty; reading it back gives an empty digest again.
        if (!e.Sha256.empty()) o["Sha256"] = e.Sha256;
        j.push_back(std::move(o));
    }
    return engine::DumpJson(j);
}

bool IsAllowedDownloadUrl(std::string_view url) {
    // The bare scheme is 8 characters long, so something must follow it.
    if (url.starts_with("https://")) return url.size() > 8;
    if (!url.starts_with("http://")) return false;
    std::string_view rest = url.substr(7);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // Without this, "localhost:80@other" would be cut at the colon below and pass as localhost.
    if (auto at = host.rfind('@'); at != std::string_view::npos) return false;  // no credentials trickery
    // Must precede the cut at the first colon, which would reduce this address to "[". Only a port
    // may follow the bracket.
    if (host.starts_with("[::1]")) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    if (host == "localhost") return true;
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    return dots == 3;
}

}  // namespace tavlin
