/*
 * Builds paths as plain strings from a root and names that must pass one shared check; the file
 * system is not consulted. SafeJoin checks the whole name, while SafeJoinPath splits at '/' and
 * checks each part before appending it. The root is taken as given, and a refusal is logged.
 */
#include "engine/io/safe_join.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Spelled-out ranges do not depend on the locale, and bytes above 0x7F match none of them.
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// The name as it can be shown in a log line: control and non-ASCII bytes as \xNN, and cut
// short, since it comes from outside.
std::string Printable(std::string_view name) {
    constexpr std::size_t kShown = 80;
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < kShown; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        // Quote and backslash are escaped too, so the name cannot close the quotes around it in
        // the log or imitate an escape: a newline shows as \x0a, a quote as \x22.
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (name.size() > kShown) out += "...";
    return out;
}

std::string Join(std::string_view root, std::string_view name) {
    std::string path(root);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// Gives the first reason to refuse, or nullptr to accept. The dot names need their own test
// because both dots pass IsNameChar.
const char* Refusal(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder, not a file";
    if (name.front() == '/') return "it is an absolute path";
    if (name.size() > kMaxFileNameLength) return "it is too long";
    for (char c : name)
        if (!IsNameChar(c)) return c == '/' || c == '\\' ? "it holds a path separator" : "it holds a character other than A-Z a-z 0-9 . _ -";
    return nullptr;
}

std::optional<std::string> Refuse(std::string_view root, std::string_view name, const char* why) {
    Log::Error("Refused the file name \"" + Printable(name) + "\" under \"" + std::string(root) + "\": " + why);
    return std::nullopt;
}

}  // namespace

bool IsPlainFileName(std::string_view name) { return Refusal(name) == nullptr; }

std::optional<std::string> SafeJoin(std::string_view root, std::string_view name) {
    if (const char* why = Refusal(name)) return Refuse(root, name, why);
    return Join(root, name);
}

std::optional<std::string> SafeJoinPath(std::string_view root, std::string_view relativePath) {
    std::string path(root);
    bool any = false;
    std::string_view rest = relativePath;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        // Removes the part and its slash, or everything when no slash is left, so the loop always
        // ends.
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
        if (part.empty()) continue;
        if (const char* why = Refusal(part)) return Refuse(root, relativePath, why);
        path = Join(path, part);
        any = true;
    }
    // Input such as "" or "//" has no parts; without this the bare root would be returned.
    if (!any) return Refuse(root, relativePath, "it is empty");
    return path;
}

}  // namespace engine
