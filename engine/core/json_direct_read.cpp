#include "engine/core/json_direct_read.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/json_parse.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Recursive descent over the bytes; the depth limit bounds the recursion. Every refusal is a
// plain false: the full parse finds and words the fault.
class DirectJsonReader {
public:
    DirectJsonReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool Document(json& out) {
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            // A byte-order mark, which the library skips too.
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return false;
            p_ += 3;
        }
        if (!Value(out)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    using Members = std::vector<std::pair<const std::string, json>>;  // what the ordered map is
    // Members and items gather per level until their object or array closes, then move into
    // it at its final size; the lists stay for the next one of that level.
    struct Level {
        std::vector<std::pair<std::string, json>> members;
        std::vector<json> items;
        std::unordered_map<std::string, std::size_t> index;  // key -> member, for large objects
    };
    static constexpr std::size_t kIndexFrom = 16;

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Value(json& out) {
        SkipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out);
            case '[': return Array(out);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return Literal("true", json(true), out);
            case 'f': return Literal("false", json(false), out);
            case 'n': return Literal("null", json(nullptr), out);
            default: return Number(out);
        }
    }

    bool Literal(std::string_view word, json value, json& out) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    // After a member or an item: a comma, or the bracket that closes the list.
    bool After(char close, bool& closed) {
        SkipSpace();
        if (p_ == end_ || (*p_ != ',' && *p_ != close)) return false;
        closed = *p_++ == close;
        return true;
    }

    Level& LevelAt(std::size_t level) {
        if (levels_.size() <= level) levels_.resize(level + 1);
        return levels_[level];
    }

    bool Object(json& out) {
        if (++depth_ > kMaxJsonDepth) return false;
        const std::size_t level = static_cast<std::size_t>(depth_ - 1);
        ++p_;
        LevelAt(level).members.clear();
        bool indexed = false;
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                if (p_ == end_ || *p_ != '"') return false;
                std::string key;
                if (!String(key)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                json* slot = Slot(levels_[level], std::move(key), indexed);
                bool closed = false;
                if (!Value(*slot) || !After('}', closed)) return false;
                if (closed) break;
            }
        }
        Level& here = levels_[level];
        out = json::object();
        auto& object = static_cast<Members&>(out.get_ref<json::object_t&>());
        object.reserve(here.members.size());
        for (auto& [key, member] : here.members) object.emplace_back(std::move(key), std::move(member));
        here.members.clear();
        if (indexed) here.index.clear();
        --depth_;
        return true;
    }

    // Where the value of `key` goes: a new member, or the one that had the key first.
    static json* Slot(Level& level, std::string key, bool& indexed) {
        auto& members = level.members;
        if (!indexed && members.size() >= kIndexFrom) {
            indexed = true;
            level.index.clear();
            for (std::size_t i = 0; i < members.size(); ++i) level.index.emplace(members[i].first, i);
        }
        if (indexed) {
            auto [at, added] = level.index.emplace(key, members.size());
            if (!added) return &(members[at->second].second = json());
        } else {
            for (auto& member : members)
                if (member.first == key) return &(member.second = json());
        }
        members.emplace_back(std::move(key), nullptr);
        return &members.back().second;
    }

    bool Array(json& out) {
        if (++depth_ > kMaxJsonDepth) return false;
        const std::size_t level = static_cast<std::size_t>(depth_ - 1);
        ++p_;
        LevelAt(level).items.clear();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                json* slot = &levels_[level].items.emplace_back();
                bool closed = false;
                if (!Value(*slot) || !After(']', closed)) return false;
                if (closed) break;
            }
        }
        Level& here = levels_[level];
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        items.reserve(here.items.size());
        for (json& item : here.items) items.push_back(std::move(item));
        here.items.clear();
        --depth_;
        return true;
    }

    static bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return c >= low && c <= high;
    }

    // One UTF-8 sequence starting at p_ (its first byte 0x80 or above), as the library checks them.
    bool Utf8(std::string& s) {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        std::size_t left = static_cast<std::size_t>(end_ - p_);
        unsigned char c = u[0];
        std::size_t n;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, low = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3;
        else if (c == 0xED) n = 3, high = 0x9F;
        else if (c == 0xF0) n = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) n = 4, high = 0x8F;
        else return false;
        if (left < n || !Continuation(u[1], low, high)) return false;
        for (std::size_t i = 2; i < n; ++i)
            if (!Continuation(u[i])) return false;
        s.append(p_, n);
        p_ += n;
        return true;
    }

    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            out = out * 16 + d;
        }
        return true;
    }

    static void AppendCodePoint(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    bool Escape(std::string& s) {
        ++p_;  // the backslash
        if (p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"': s.push_back('"'); return true;
            case '\\': s.push_back('\\'); return true;
            case '/': s.push_back('/'); return true;
            case 'b': s.push_back('\b'); return true;
            case 'f': s.push_back('\f'); return true;
            case 'n': s.push_back('\n'); return true;
            case 'r': s.push_back('\r'); return true;
            case 't': s.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        unsigned cp;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = ((cp - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
        }
        AppendCodePoint(s, cp);
        return true;
    }

    bool String(std::string& s) {
        ++p_;  // the opening quote
        const char* run = p_;
        // Plain printable ASCII is taken in one piece.
        while (p_ != end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.assign(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        s.assign(run, p_);
        while (p_ != end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // control characters must be escaped
            if (c == '\\') {
                if (!Escape(s)) return false;
            } else if (c >= 0x80) {
                if (!Utf8(s)) return false;
            } else {
                s.push_back(static_cast<char>(c));
                ++p_;
            }
        }
        return false;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number(json& out) {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && Digit(*p_)) ++p_;
        } else {
            return false;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        // As the library: whole numbers are unsigned when not negative, signed when negative,
        // and a double once they overflow 64 bits.
        if (whole) {
            if (*start == '-') {
                json::number_integer_t v;
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                json::number_unsigned_t v;
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        // Out of range (overflow to infinity, underflow) goes the full way, which knows the
        // library's answer for each.
        double d;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    int depth_ = 0;
    std::deque<Level> levels_;  // grows at its end without moving a level
};

}  // namespace

std::optional<json> ReadJsonDirect(std::string_view text) {
    json result;
    DirectJsonReader reader(text.data(), text.data() + text.size());
    if (!reader.Document(result)) return std::nullopt;
    return result;
}

}  // namespace engine
