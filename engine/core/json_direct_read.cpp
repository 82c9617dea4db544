#include "engine/core/json_direct_read.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/json_parse.h"
#include "engine/core/json_scanner.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Recursive descent over the bytes; the depth limit bounds the recursion. Every refusal is a
// plain false: the full parse finds and words the fault.
class DirectJsonReader : public JsonScanner {
public:
    using JsonScanner::JsonScanner;

    bool Document(json& out) {
        if (!SkipByteOrderMark() || !Value(out)) return false;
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
