/*
 * Turns the JSON text of a sound bank into a checked SoundBank and evaluates the curves it holds.
 * ParseSoundBank handles the bank's own keys, then hands each event to BankReadEvent, which works
 * down through actions, clip nodes and curves. Errors found on the way down are thrown and caught
 * in the event loop, where BankEntryError costs one event and BankSelfStop the whole bank. An
 * event is built as a local value and stored only when complete, so a failed one leaves nothing
 * behind in the bank.
 */
#include "engine/sound/sound_bank.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/safe_join.h"

namespace engine {
namespace {

// Containers deeper than this are a mistake, and the pick walks them recursively.
constexpr int kBankMaxDepth = 16;
// Shared by all play actions of one event, since they add to the same node list.
constexpr std::size_t kBankMaxNodes = 4096;

// The message is logged after the source and the event's name, so it only has to say what is wrong
// inside the event.
struct BankEntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// An event that stops itself: the whole bank is refused.
struct BankSelfStop {};

[[noreturn]] void BankFail(const std::string& what) { throw BankEntryError(what); }

// Both bounds are allowed values. The fallback is returned unchecked and only for a missing key; a
// key that is present with a wrong type or range fails the event instead of falling back.
float BankNumber(const ordered_json& j, const char* key, float lo, float hi, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto v = JsonFloat(*it);
    if (!v || !std::isfinite(*v) || *v < lo || *v > hi)
        BankFail(std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
    return *v;
}

bool BankBool(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) BankFail(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// A missing key, a value that is not a string and an empty string all fail alike, so callers get a
// name with at least one character.
std::string BankString(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        BankFail(std::string("\"") + key + "\" must be a name");
    return it->get<std::string>();
}

// Appends j and everything below it to e.nodes and returns the index of j's own node. Children are
// added before their container, so a node refers only to smaller indices and a walk down from any
// node must end. In a fresh event, a random container of two files gives the files indices 0 and 1
// and the container index 2. The node is built as a local because the recursion grows e.nodes,
// which can move its elements.
int BankNode(const ordered_json& j, BankEvent& e, int depth) {
    if (depth > kBankMaxDepth) BankFail("containers nest deeper than " + std::to_string(kBankMaxDepth));
    if (e.nodes.size() >= kBankMaxNodes) BankFail("too many clips");
    BankClipNode node;
    if (j.is_string()) {
        node.file = j.get<std::string>();
        if (!IsPlainFileName(node.file)) BankFail("clip \"" + node.file + "\" is not a plain file name");
    } else if (j.is_object() && (j.contains("random") || j.contains("sequence"))) {
        // If both keys are present, random wins and the sequence list is not read.
        const bool random = j.contains("random");
        node.kind = random ? BankClipNode::Kind::Random : BankClipNode::Kind::Sequence;
        const auto& list = j.at(random ? "random" : "sequence");
        if (!list.is_array() || list.empty()) BankFail("a container needs a list of clips");
        for (const auto& child : list) node.children.push_back(BankNode(child, e, depth + 1));
    } else if (j.is_object() && j.contains("switch")) {
        node.kind = BankClipNode::Kind::Switch;
        node.switchGroup = BankString(j, "switch");
        auto cases = j.find("cases");
        if (cases == j.end() || !cases->is_object() || cases->empty())
            BankFail("a switch needs \"cases\": clips by switch value");
        for (auto it = cases->begin(); it != cases->end(); ++it)
            node.cases.emplace_back(it.key(), BankNode(it.value(), e, depth + 1));
        // Without a default the fallback stays -1, so whoever picks a clip must check for it
        // before using it as an index.
        if (auto d = j.find("default"); d != j.end()) node.fallback = BankNode(*d, e, depth + 1);
    } else {
        BankFail("a clip is a file name, {\"random\": [...]}, {\"sequence\": [...]} or {\"switch\": ...}");
    }
    e.nodes.push_back(std::move(node));
    return static_cast<int>(e.nodes.size()) - 1;
}

// Points must rise strictly in x, which also keeps Evaluate from dividing by zero between two
// neighbours.
BankCurve BankReadCurve(const ordered_json& j) {
    BankCurve c;
    if (!j.is_array() || j.empty()) BankFail("a curve is a list of [x, y] points");
    for (const auto& p : j) {
        // Elements are read only when p is a list of exactly two. Any other shape leaves x and y
        // empty and fails in the check below.
        auto x = p.is_array() && p.size() == 2 ? JsonFloat(p[0]) : std::nullopt;
        auto y = p.is_array() && p.size() == 2 ? JsonFloat(p[1]) : std::nullopt;
        if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y) || *y < 0 || *y > 16)
            BankFail("a curve point is [x, y] with y from 0 to 16");
        if (!c.points.empty() && *x <= c.points.back().first) BankFail("curve points must go up in x");
        c.points.emplace_back(*x, *y);
    }
    return c;
}

// The first key found decides the kind, in the order play, stop, set_state, pause; other kinds
// named in the same object are ignored. A play action puts its clip nodes into e and keeps only
// the root's index.
BankAction BankReadAction(const ordered_json& j, BankEvent& e, const std::string& eventName) {
    if (!j.is_object()) BankFail("an action is an object");
    BankAction a;
    if (auto play = j.find("play"); play != j.end()) {
        a.node = BankNode(*play, e, 0);
    } else if (j.contains("stop")) {
        a.kind = BankAction::Kind::Stop;
        a.target = BankString(j, "stop");
        a.fade = BankNumber(j, "fade", 0, 60, 0);
        // Compares against the name of the event being read, so it catches a direct stop of
        // itself, not one reached through another event.
        if (a.target == eventName) throw BankSelfStop{};
    } else if (j.contains("set_state")) {
        a.kind = BankAction::Kind::SetState;
        a.target = BankString(j, "set_state");
        a.state = BankString(j, "state");
    } else if (auto pause = j.find("pause"); pause != j.end()) {
        a.kind = BankAction::Kind::Pause;
        if (!pause->is_boolean()) BankFail("\"pause\" must be true or false");
        a.pause = pause->get<bool>();
    } else {
        BankFail("an action is \"play\", \"stop\", \"set_state\" or \"pause\"");
    }
    return a;
}

BankEvent BankReadEvent(const ordered_json& j, const std::string& name) {
    if (!j.is_object()) BankFail("an event is an object");
    BankEvent e;
    auto actions = j.find("actions");
    if (actions == j.end() || !actions->is_array() || actions->empty()) BankFail("\"actions\" must be a list");
    for (const auto& a : *actions) e.actions.push_back(BankReadAction(a, e, name));
    e.volume = BankNumber(j, "volume", 0, 16, 1);
    // The lower bound is above zero, so the event's own playback rate cannot be 0.
    e.pitch = BankNumber(j, "pitch", 0.05f, 16, 1);
    e.loop = BankBool(j, "loop");
    e.maxDistance = BankNumber(j, "maxDistance", 0, 1e6f, 0);
    e.ignorePause = BankBool(j, "ignorePause");
    if (auto rtpcs = j.find("rtpc"); rtpcs != j.end()) {
        if (!rtpcs->is_array()) BankFail("\"rtpc\" must be a list");
        for (const auto& r : *rtpcs) {
            if (!r.is_object()) BankFail("an rtpc entry is an object");
            BankRtpc rtpc;
            rtpc.name = BankString(r, "name");
            auto volume = r.find("volume"), pitch = r.find("pitch");
            // The two sides are equal when both curves are missing or both are given, so exactly
            // one curve passes.
            if ((volume == r.end()) == (pitch == r.end())) BankFail("an rtpc entry has a \"volume\" or a \"pitch\" curve");
            rtpc.pitch = pitch != r.end();
            rtpc.curve = BankReadCurve(rtpc.pitch ? *pitch : *volume);
            e.rtpcs.push_back(std::move(rtpc));
        }
    }
    if (auto states = j.find("states"); states != j.end()) {
        if (!states->is_array()) BankFail("\"states\" must be a list");
        for (const auto& s : *states) {
            if (!s.is_object()) BankFail("a state entry is an object");
            // A rule without a volume gets 0, which mutes the event while the state holds.
            e.states.push_back({BankString(s, "group"), BankString(s, "state"), BankNumber(s, "volume", 0, 16, 0)});
        }
    }
    return e;
}

}  // namespace

// An empty curve gives 1, which leaves a scaled value unchanged, and an x that is not finite takes
// the first point's y. With points (0, 0), (10, 1) and (20, 4), an x of 15 falls in the second
// segment and gives 1 + 3 * 5 / 10 = 2.5.
float BankCurve::Evaluate(float x) const {
    if (points.empty()) return 1;
    if (!std::isfinite(x) || x <= points.front().first) return points.front().second;
    if (x >= points.back().first) return points.back().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [x1, y1] = points[i];
        if (x <= x1) {
            const auto& [x0, y0] = points[i - 1];
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
    }
    return points.back().second;
}

std::optional<SoundBank> ParseSoundBank(std::string_view text, std::string_view name, std::string_view sourceView) {
    const std::string source(sourceView);
    auto doc = ParseJson(text, source, JsonBlank::Error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        Log::Error(source + ": a sound bank is an object with \"events\"");
        return std::nullopt;
    }
    SoundBank bank;
    bank.name = std::string(name);
    if (auto includes = doc->find("includes"); includes != doc->end()) {
        if (!includes->is_array()) {
            Log::Error(source + ": \"includes\" must be a list of bank names");
        } else {
            for (const auto& inc : *includes) {
                // A bad include is logged and skipped while the bank goes on loading; only a bank
                // naming itself is refused, further down.
                if (!inc.is_string() || !IsPlainFileName(inc.get<std::string>())) {
                    Log::Error(source + ": \"includes\" holds something that is not a bank name");
                    continue;
                }
                if (inc.get<std::string>() == bank.name) {
                    Log::Error(source + ": the bank includes itself; not loaded");
                    return std::nullopt;
                }
                bank.includes.push_back(inc.get<std::string>());
            }
        }
    }
    auto events = doc->find("events");
    if (events == doc->end() || !events->is_object()) {
        Log::Error(source + ": \"events\" must be an object of events by name");
        return std::nullopt;
    }
    for (auto it = events->begin(); it != events->end(); ++it) {
        try {
            bank.events.emplace(it.key(), BankReadEvent(it.value(), it.key()));
        } catch (const BankEntryError& e) {
            Log::Error(source + ": event \"" + it.key() + "\": " + e.what() + "; left out");
        } catch (const nlohmann::json::exception& e) {
            Log::Error(source + ": event \"" + it.key() + "\": " + e.what() + "; left out");
        } catch (const BankSelfStop&) {
            // BankSelfStop derives from neither exception type handled above, so it gets past the
            // per-event handling and discards the events already read.
            Log::Error(source + ": event \"" + it.key() + "\" stops itself; the bank is not loaded");
            return std::nullopt;
        }
    }
    return bank;
}

}  // namespace engine
