/*
 * Turns controller JSON into an AnimatorController that its users share as const. LoadFile reads
 * the text, Parse makes JSON of it and FromJson runs the reader over it, each passing null on when
 * its step fails. The reader checks as it goes and throws at the first problem with the place
 * where it was found, which FromJson turns into one logged error. Names are resolved to indices
 * here, so the state machine can index its vectors directly.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/animation/passes.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/math/crc32.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// A type of its own for format errors, so that FromJson can catch them without catching other
// runtime errors.
struct ControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ControllerError(where + ": " + what);
}

// Hands back the same reference it was given, so a check can wrap an expression in place.
const Json& Object(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "not an object");
    return j;
}

// An absent key and an explicit null are treated alike: an error when required, otherwise an empty
// string. A required text may still be empty, since just its presence and type are checked.
std::string Text(const Json& j, const char* key, const std::string& where, bool required) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) Fail(where, std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// The fallback applies to an absent key alone; a value that is present but does not convert is an
// error, not a reason to use the fallback.
float Number(const Json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto v = JsonFloat(*it);
    if (!v) Fail(where, std::string("\"") + key + "\" is not a number");
    return *v;
}

bool Flag(const Json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

// The pointer refers into j and is valid only while j lives. Null means the key is absent, which
// callers treat as an empty list or reject themselves.
const Json* Array(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) Fail(where, std::string("\"") + key + "\" is not an array");
    return &*it;
}

// Builds the path shown in errors: At("", "states", 2) gives "states[2]", and At("states[2].clip",
// "events", 0) gives "states[2].clip.events[0]".
std::string At(const std::string& where, const char* key, size_t i) {
    return where + (where.empty() ? "" : ".") + key + "[" + std::to_string(i) + "]";
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindStateByHash(int32_t hash) const {
    auto it = stateHashIndex_.find(hash);
    return it == stateHashIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Fills the private members of AnimatorController as its friend. It has to stay outside the
// unnamed namespace above, because the friend declaration names a class directly in engine.
class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(AnimatorController& c) : c_(c) {}

    // The order matters: the default state and the transitions look up states by name, and
    // conditions look up parameters, so both lists must be read first.
    void Read(const Json& root) {
        Object(root, "controller");
        ReadParameters(root);
        ReadStates(root);
        std::string def = Text(root, "defaultState", "controller", false);
        // Without a default state the index stays 0, the first state in the file, which exists
        // because ReadStates rejects an empty list.
        if (!def.empty()) {
            c_.defaultState_ = c_.FindState(def);
            if (c_.defaultState_ < 0) Fail("defaultState", "unknown state \"" + def + "\"");
        }
        ReadTransitions(root);
    }

private:
    void ReadParameters(const Json& root) {
        const Json* list = Array(root, "parameters", "controller");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = At("", "parameters", i);
            const Json& jp = Object((*list)[i], where);
            AnimatorParameter p;
            p.name = Text(jp, "name", where, true);
            p.hash = Crc32(p.name);
            std::string type = Text(jp, "type", where, true);
            if (type == "trigger") p.type = AnimatorParameterType::Trigger;
            else if (type == "bool") p.type = AnimatorParameterType::Bool;
            else Fail(where, "\"type\" is neither \"trigger\" nor \"bool\": " + type);
            p.defaultValue = Flag(jp, "default", false, where);
            // The size before push_back is the index the parameter is about to get, so the name
            // must be registered before the push. The same holds for states below.
            if (!c_.parameterIndex_.emplace(p.name, static_cast<int>(c_.parameters_.size())).second)
                Fail(where, "duplicate parameter \"" + p.name + "\"");
            c_.parameters_.push_back(std::move(p));
        }
    }

    void ReadStates(const Json& root) {
        const Json* list = Array(root, "states", "controller");
        // Entering a state indexes states() without a check, so a controller with none must not
        // get through.
        if (!list || list->empty()) Fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = At("", "states", i);
            const Json& js = Object((*list)[i], where);
            AnimatorStateData s;
            s.name = Text(js, "name", where, true);
            s.shortNameHash = Crc32(s.name);
            s.speed = Number(js, "speed", 1, where);
            auto clip = js.find("clip");
            // A state without a clip keeps the default one: no name, length 0, no loop and no
            // events.
            if (clip != js.end()) ReadClip(Object(*clip, where + ".clip"), s.clip, where + ".clip");
            const int index = static_cast<int>(c_.states_.size());
            if (!c_.stateIndex_.emplace(s.name, index).second) Fail(where, "duplicate state \"" + s.name + "\"");
            c_.stateHashIndex_.emplace(s.shortNameHash, index);  // the first of a hash wins
            c_.states_.push_back(std::move(s));
        }
    }

    void ReadClip(const Json& jc, AnimatorClip& clip, const std::string& where) {
        clip.name = Text(jc, "name", where, false);
        clip.length = Number(jc, "length", 0, where);
        if (clip.length < 0) Fail(where, "negative \"length\"");
        // Length 0 passes both checks; AnimatorState::normalizedTime handles it apart instead of
        // dividing by it.
        if (clip.length > 0 && clip.length < kMinClipLength)
            Fail(where, "\"length\" below the shortest clip (" + std::to_string(kMinClipLength) + " s)");
        clip.loop = Flag(jc, "loop", false, where);
        const Json* events = Array(jc, "events", where);
        if (!events) return;
        for (size_t i = 0; i < events->size(); ++i) {
            std::string w = At(where, "events", i);
            const Json& je = Object((*events)[i], w);
            ClipEvent e;
            e.time = Number(je, "time", 0, w);
            e.function = Text(je, "function", w, true);
            bool hasFloat = je.contains("float");
            bool hasObject = je.contains("object");
            // Presence decides the kind, whatever the value, so a null "object" is an error rather
            // than an event without argument.
            if (hasFloat && hasObject) Fail(w, "an event takes a \"float\" or an \"object\", not both");
            if (hasFloat) {
                e.argument.kind = ClipEventArgument::Kind::Float;
                e.argument.floatValue = Number(je, "float", 0, w);
            } else if (hasObject) {
                e.argument.kind = ClipEventArgument::Kind::Object;
                e.argument.objectName = Text(je, "object", w, true);
            }
            clip.events.push_back(std::move(e));
        }
        // AnimatorState::Advance stops at the first event past its range, which needs ascending
        // times. The stable sort keeps events of equal time in file order, and so in the order
        // they fire.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    // Unlike FindState, never returns -1. That matters for "from", where -1 would silently mean
    // any state.
    int State(const std::string& name, const std::string& where) {
        int i = c_.FindState(name);
        if (i < 0) Fail(where, "unknown state \"" + name + "\"");
        return i;
    }

    // The order of the finished list is priority, since AnimatorState takes the first transition
    // that matches. The partition at the end is stable, so file order still decides within the
    // any-state group and within the rest.
    void ReadTransitions(const Json& root) {
        const Json* list = Array(root, "transitions", "controller");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = At("", "transitions", i);
            const Json& jt = Object((*list)[i], where);
            AnimatorTransition t;
            std::string from = Text(jt, "from", where, false);
            // An absent, null or empty "from" makes the transition apply from any state.
            t.from = from.empty() ? -1 : State(from, where);
            t.to = State(Text(jt, "to", where, true), where);
            // Presence is recorded apart from the value, because the fallback of 1 is also a valid
            // exit time. Without the flag, a transition driven by conditions alone would wait for
            // the end of the clip.
            t.hasExitTime = jt.contains("exitTime");
            t.exitTime = Number(jt, "exitTime", 1, where);
            if (const Json* conds = Array(jt, "conditions", where))
                for (size_t k = 0; k < conds->size(); ++k) {
                    std::string w = At(where, "conditions", k);
                    const Json& jc = Object((*conds)[k], w);
                    std::string name = Text(jc, "parameter", w, true);
                    AnimatorCondition c;
                    c.parameter = c_.FindParameter(name);
                    if (c.parameter < 0) Fail(w, "unknown parameter \"" + name + "\"");
                    // Compared for bools only; for a trigger the state machine ignores it and asks
                    // whether the trigger is set.
                    c.value = Flag(jc, "value", true, w);
                    t.conditions.push_back(c);
                }
            // With neither, nothing would hold the transition back and it would be taken at the
            // first check in its source state.
            if (t.conditions.empty() && !t.hasExitTime) Fail(where, "a transition needs conditions or an \"exitTime\"");
            c_.transitions_.push_back(std::move(t));
        }
        // Transitions from any state are checked first.
        std::stable_partition(c_.transitions_.begin(), c_.transitions_.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }

    AnimatorController& c_;
};

// The controller is filled in place and handed out only after the whole read succeeds. On an error
// the half-filled object is released with c, so callers get a complete controller or null.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& sourceName) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = sourceName;
    try {
        AnimatorControllerReader(*c).Read(j);
    } catch (const ControllerError& e) {
        Log::Error("Animator controller " + sourceName + ": " + e.what());
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Animator controller " + sourceName + ": " + e.what());
        return nullptr;
    }
    return c;
}

// sourceName is a label for the log and the controller's name; LoadFile passes the path.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& sourceName) {
    auto j = ParseJson(text, "Animator controller " + sourceName, JsonBlank::Error);  // logs why it is not JSON
    if (!j) return nullptr;
    return FromJson(*j, sourceName);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    return text ? Parse(*text, path) : nullptr;
}

}  // namespace engine
