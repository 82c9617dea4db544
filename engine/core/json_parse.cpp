#include "engine/core/json_parse.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Offset of the first bracket that opens level kMaxJsonDepth + 1, or npos. Strings are
// skipped the way the parser reads them, so for any prefix the parser accepts the count here
// is the parser's own depth.
std::size_t FindTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            depth = std::max(0, depth - 1);
        }
    }
    return std::string_view::npos;
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 1, column 5: <reason>";
// the position is given in our own form, so keep the reason only.
std::string Reason(const char* what) {
    std::string_view w(what);
    if (auto column = w.find(", column "); column != std::string_view::npos)
        if (auto colon = w.find(": ", column); colon != std::string_view::npos) return std::string(w.substr(colon + 2));
    if (w.starts_with("[json.exception.")) {
        if (auto close = w.find("] "); close != std::string_view::npos) return std::string(w.substr(close + 2));
    }
    return std::string(w);
}

// Reads without building anything: finds the first syntax error of a prefix.
struct SyntaxOnly : nlohmann::json_sax<json> {
    std::size_t errorByte = 0;
    std::string reason;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        errorByte = position;
        reason = Reason(e.what());
        return false;
    }
};

// The parser's own tree builder, stopped at the first bracket that opens one level too many,
// so that deep text is refused in the same pass that reads good text.
struct DepthLimitedTree : nlohmann::detail::json_sax_dom_parser<json> {
    using nlohmann::detail::json_sax_dom_parser<json>::json_sax_dom_parser;
    int depth = 0;
    bool start_object(std::size_t len) { return Open() && json_sax_dom_parser::start_object(len); }
    bool start_array(std::size_t len) { return Open() && json_sax_dom_parser::start_array(len); }
    bool end_object() { --depth; return json_sax_dom_parser::end_object(); }
    bool end_array() { --depth; return json_sax_dom_parser::end_array(); }
    bool Open() { return ++depth <= kMaxJsonDepth; }
};

// "<source>: " (nothing for a caller that names the source itself).
std::string Prefix(std::string_view source) { return source.empty() ? std::string() : std::string(source) + ": "; }

std::string At(std::string_view source, std::string_view text, std::size_t offset, const std::string& reason) {
    return (source.empty() ? std::string() : std::string(source) + ":") + JsonTextPosition(text, offset) + ": " +
           reason;
}

}  // namespace

std::string JsonTextPosition(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    auto line = 1 + std::count(before.begin(), before.end(), '\n');
    auto lastNewline = before.rfind('\n');
    std::size_t column = lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline;
    return std::to_string(line) + ":" + std::to_string(column);
}

std::optional<json> ParseJsonQuiet(std::string_view text, std::string_view source, JsonBlank blank,
                                   std::string& error) {
    error.clear();
    if (IsBlank(text)) {
        if (blank == JsonBlank::Error) error = Prefix(source) + "the file is empty";
        return std::nullopt;
    }
    try {
        json result;
        DepthLimitedTree tree(result);
        if (json::sax_parse(text.begin(), text.end(), &tree)) return result;
    } catch (const json::exception& e) {
        if (FindTooDeep(text) == std::string_view::npos) {
            // Read again without building to learn where (number overflows carry no position).
            SyntaxOnly check;
            json::sax_parse(text.begin(), text.end(), &check);
            if (check.errorByte > 0)
                error = At(source, text, check.errorByte - 1, check.reason);  // errorByte counts from 1
            else
                error = Prefix(source) + Reason(e.what());
            return std::nullopt;
        }
    }
    // Too deep somewhere: the first fault of the text is the deep point or a syntax error before it.
    std::size_t deep = FindTooDeep(text);
    if (deep == std::string_view::npos) deep = text.size();  // cannot happen: the count is the parser's
    SyntaxOnly check;
    json::sax_parse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(deep), &check);
    if (check.errorByte > 0 && check.errorByte <= deep)
        error = At(source, text, check.errorByte - 1, check.reason);
    else
        error = At(source, text, deep, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return std::nullopt;
}

std::optional<json> ParseJson(std::string_view text, std::string_view source, JsonBlank blank) {
    std::string error;
    auto result = ParseJsonQuiet(text, source, blank, error);
    if (!error.empty()) Log::Error(error);
    return result;
}

}  // namespace engine
