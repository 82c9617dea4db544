/*
 * Sorts controller names into families by looking for known fragments in a lower-cased copy, and
 * gives each family its text name. The tests run in order and the first hit decides, so a name
 * with both "xbox" and "steam" counts as Xbox.
 */
#include "engine/input/pad_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

bool ContainsNoCase(const std::string& lower, std::string_view fragment) {
    return lower.find(fragment) != std::string::npos;
}

}  // namespace

PadKind PadKindFromName(std::string_view name) {
    if (name.empty()) return PadKind::None;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ContainsNoCase(lower, "xbox")) return PadKind::Xbox;
    // "wireless controller" must be the entire name; a longer name that merely contains those
    // words needs another fragment to match.
    if (lower == "wireless controller" || ContainsNoCase(lower, "ps3") ||
        ContainsNoCase(lower, "ps4") || ContainsNoCase(lower, "ps5") ||
        ContainsNoCase(lower, "dualshock") || ContainsNoCase(lower, "dualsense") ||
        ContainsNoCase(lower, "playstation"))
        return PadKind::PS;
    if (ContainsNoCase(lower, "steam")) return PadKind::Steam;
    return PadKind::Other;
}

std::string_view PadKindName(PadKind kind) {
    switch (kind) {
        case PadKind::None: return "none";
        case PadKind::Xbox: return "xbox";
        case PadKind::PS: return "ps";
        case PadKind::Steam: return "steam";
        case PadKind::Other: return "other";
    }
    return "none";
}

}  // namespace engine
