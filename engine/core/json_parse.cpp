#include "engine/core/json_parse.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/json_direct_read.h"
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

// Builds the tree, stopped at the first bracket that opens one level too many, so that deep
// text is refused in the same pass that reads good text. Keys go into an object without the
// ordered map's linear search once it has many (a settings file of 200,000 keys would take
// minutes): a repeated key still replaces the value where the key first came, as the
// library's own builder does.
class DepthLimitedTree {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    explicit DepthLimitedTree(json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(number_integer_t v) { return Put(v); }
    bool number_unsigned(number_unsigned_t v) { return Put(v); }
    bool number_float(number_float_t v, const string_t&) { return Put(v); }
    bool string(string_t& v) { return Put(std::move(v)); }
    bool binary(binary_t& v) { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        Frame& f = open_.back();
        Pending& members = scratch_[open_.size() - 1];
        if (!f.index && members.size() >= kIndexFrom) {
            f.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i) f.index->emplace(members[i].first, i);
        }
        if (f.index) {
            auto [at, added] = f.index->emplace(k, members.size());
            if (!added) return Slot(&members[at->second].second);
        } else {
            for (auto& member : members)
                if (member.first == k) return Slot(&member.second);
        }
        members.emplace_back(std::move(k), nullptr);
        return Slot(&members.back().second);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // As the library's builder: the caller's catch reads the reason.
        switch ((e.id / 100) % 100) {
            case 1: throw *static_cast<const nlohmann::detail::parse_error*>(&e);
            case 4: throw *static_cast<const nlohmann::detail::out_of_range*>(&e);
            default: throw *static_cast<const nlohmann::detail::other_error*>(&e);
        }
    }

private:
    using Members = std::vector<std::pair<const std::string, json>>;  // what the ordered map is
    // An object's members gather here until it closes, then move into the object at its final
    // size: the ordered map's keys are const, so each time it grew it copied every member, and
    // with them the whole tree below.
    using Pending = std::vector<std::pair<std::string, json>>;
    static constexpr std::size_t kIndexFrom = 16;
    struct Frame {
        json* value;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;  // key -> member, once large
    };

    bool Slot(json* element) {
        element_ = element;
        return true;
    }
    // Where the next value goes: the root, the end of the open array or the key just read.
    template <class V> json* Place(V&& v) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json* top = open_.back().value;
        if (top->is_array()) {
            auto& items = top->get_ref<json::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *element_ = json(std::forward<V>(v));
        return element_;
    }
    template <class V> bool Put(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }
    bool Open(json::value_t type) {
        if (++depth_ > kMaxJsonDepth) return false;
        open_.push_back({Place(type), nullptr});
        // One list per level, kept between objects (moving the outer vector keeps the lists' items).
        if (scratch_.size() < open_.size()) scratch_.resize(open_.size());
        return true;
    }
    bool Close() {
        --depth_;
        json* value = open_.back().value;
        if (value->is_object()) {
            Pending& members = scratch_[open_.size() - 1];
            auto& object = static_cast<Members&>(value->get_ref<json::object_t&>());
            object.reserve(members.size());
            for (auto& [key, member] : members) object.emplace_back(std::move(key), std::move(member));
            members.clear();
        }
        open_.pop_back();
        return true;
    }

    json& root_;
    json* element_ = nullptr;
    std::vector<Frame> open_;
    std::vector<Pending> scratch_;  // by level of open_
    int depth_ = 0;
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
    // Well-formed text, nearly all of it, is read the quick way; the rest the full way below,
    // which words the fault.
    if (auto direct = ReadJsonDirect(text)) return direct;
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
