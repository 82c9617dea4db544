/*
 * Turns timeline JSON into an asset and makes clip behaviours by type name. LoadFile hands the
 * text to Parse, which hands the JSON to FromJson. The readers throw an error that carries the
 * place of the fault, such as tracks[0].clips[2]; FromJson catches it, logs it and gives null, so
 * a half-read asset is not returned. At run time the clip context looks up exposed keys through
 * the director's resolver, and the registry finds the factory for a clip's type.
 */
#include "engine/animation/timeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/animation/timeline_director.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Thrown through Fail and caught in FromJson, so callers of the loading methods see a null asset
// instead.
struct TimelineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw TimelineError(where + ": " + what); }

// Only an absent key gives the fallback: an explicit null is not a number and fails, unlike in
// Text. Negative and non-finite values fail too, so a clip's end is not before its start.
double Seconds(const Json& j, const char* key, double fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
        Fail(where, std::string("\"") + key + "\" is not a time in seconds");
    return it->get<double>();
}

// Null counts as absent. A required key must be present, but an empty string passes, so an empty
// clip type is only caught when the registry finds no factory for it.
std::string Text(const Json& j, const char* key, const std::string& where, bool required) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) Fail(where, std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

TimelineClip ReadClip(const Json& jc, const std::string& where) {
    if (!jc.is_object()) Fail(where, "not an object");
    TimelineClip c;
    c.name = Text(jc, "name", where, false);
    c.start = Seconds(jc, "start", 0, where);
    c.duration = Seconds(jc, "duration", 0, where);
    c.type = Text(jc, "type", where, true);
    if (auto f = jc.find("fields"); f != jc.end()) {
        if (!f->is_object()) Fail(where, "\"fields\" is not an object");
        c.fields = *f;
    }
    if (auto e = jc.find("exposed"); e != jc.end()) {
        if (!e->is_object()) Fail(where, "\"exposed\" is not an object");
        for (const auto& [field, key] : e->items()) {
            if (!key.is_string()) Fail(where, "exposed \"" + field + "\" is not a string");
            c.exposed.emplace_back(field, key.get<std::string>());
        }
    }
    return c;
}

}  // namespace

// The view points into this clip's exposed list, so it must not outlive the clip or a change to
// that list.
std::string_view TimelineClip::ExposedName(std::string_view field) const {
    for (const auto& [f, key] : exposed)
        if (f == field) return key;
    return {};
}

Object* TimelineClipContext::Resolve(std::string_view exposedName) const {
    // An empty key, which is what ExposedName gives for an unknown field, does not reach the
    // resolver.
    if (exposedName.empty() || !director.resolver) return nullptr;
    return director.resolver(exposedName);
}

std::shared_ptr<const TimelineAsset> TimelineAsset::FromJson(const Json& j, const std::string& sourceName) {
    auto asset = std::make_shared<TimelineAsset>();
    try {
        if (!j.is_object()) Fail("timeline", "not an object");
        asset->name = Text(j, "name", "timeline", false);
        if (asset->name.empty()) asset->name = sourceName;
        double lastEnd = 0;
        if (auto tracks = j.find("tracks"); tracks != j.end()) {
            if (!tracks->is_array()) Fail("timeline", "\"tracks\" is not an array");
            for (size_t i = 0; i < tracks->size(); ++i) {
                std::string where = "tracks[" + std::to_string(i) + "]";
                const Json& jt = (*tracks)[i];
                if (!jt.is_object()) Fail(where, "not an object");
                TimelineTrack t;
                t.name = Text(jt, "name", where, false);
                t.binding = Text(jt, "binding", where, false);
                if (auto m = jt.find("muted"); m != jt.end()) {
                    if (!m->is_boolean()) Fail(where, "\"muted\" is not true or false");
                    t.muted = m->get<bool>();
                }
                if (auto clips = jt.find("clips"); clips != jt.end()) {
                    if (!clips->is_array()) Fail(where, "\"clips\" is not an array");
                    for (size_t k = 0; k < clips->size(); ++k) {
                        t.clips.push_back(ReadClip((*clips)[k], where + ".clips[" + std::to_string(k) + "]"));
                        // Muted tracks count as well. Clips at 0 lasting 2 and at 1 lasting 4 give
                        // a last end of 5.
                        lastEnd = std::max(lastEnd, t.clips.back().end());
                    }
                }
                // The sort is stable, so clips with the same start keep their file order, which is
                // also the order the director calls them in.
                std::stable_sort(t.clips.begin(), t.clips.end(),
                                 [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
                asset->tracks.push_back(std::move(t));
            }
        }
        // Read last because the fallback needs every clip's end. A duration in the file wins even
        // when it is shorter than the clips.
        asset->duration = Seconds(j, "duration", lastEnd, "timeline");
    } catch (const TimelineError& e) {
        Log::Error("Timeline " + sourceName + ": " + e.what());
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // Errors raised by the JSON library itself end the same way as the readers' own.
        Log::Error("Timeline " + sourceName + ": " + e.what());
        return nullptr;
    }
    return asset;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Parse(std::string_view text, const std::string& sourceName) {
    auto j = ParseJson(text, "Timeline " + sourceName, JsonBlank::Error);  // logs why it is not JSON
    if (!j) return nullptr;
    return FromJson(*j, sourceName);
}

std::shared_ptr<const TimelineAsset> TimelineAsset::LoadFile(const std::string& path) {
    auto text = Files::ReadAllText(path);  // logs why it cannot
    return text ? Parse(*text, path) : nullptr;
}

TimelineClipRegistry& TimelineClipRegistry::Global() {
    // Built on first use, so code that registers types during static initialisation finds it
    // ready.
    static TimelineClipRegistry registry;
    return registry;
}

// Registering a type again replaces its earlier factory.
void TimelineClipRegistry::Register(std::string type, Factory factory) { factories_[std::move(type)] = std::move(factory); }

// A null result does not stop the timeline: the director keeps a node without a behaviour, skips
// its calls and plays the other clips.
std::unique_ptr<TimelineClipBehaviour> TimelineClipRegistry::Create(const TimelineClip& clip,
                                                                   std::string_view assetName) const {
    auto it = factories_.find(clip.type);
    if (it == factories_.end()) {
        Log::Error("Timeline " + std::string(assetName) + ": no clip type \"" + clip.type + "\"");
        return nullptr;
    }
    return it->second(clip);
}

}  // namespace engine
