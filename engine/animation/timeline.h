#pragma once
// Timeline assets (tracks of clips) and the custom clip behaviours that give clips their
// meaning. A clip names its behaviour type; the registry makes one per clip when a director
// builds its graph. Format in engine/animation/README.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class TimelineDirector;

struct TimelineClip {
    std::string name;
    double start = 0;     // seconds on the timeline
    double duration = 0;  // seconds
    std::string type;     // behaviour type name ("ChatBubblesPlayable")
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();  // the behaviour's own values
    // Exposed references: field name -> the key the director's bindings resolve.
    std::vector<std::pair<std::string, std::string>> exposed;

    double end() const { return start + duration; }
    // The exposed key of a field, or empty.
    std::string_view ExposedName(std::string_view field) const;
};

struct TimelineTrack {
    std::string name;
    std::string binding;  // exposed key of the object the track drives, may be empty
    bool muted = false;   // a muted track's clips are left out of the graph
    std::vector<TimelineClip> clips;  // by start
};

class TimelineAsset {
public:
    // A missing or damaged file logs an error naming the file and gives null.
    static std::shared_ptr<const TimelineAsset> LoadFile(const std::string& path);
    static std::shared_ptr<const TimelineAsset> Parse(std::string_view text, const std::string& sourceName);
    static std::shared_ptr<const TimelineAsset> FromJson(const nlohmann::ordered_json& j, const std::string& sourceName);

    std::string name;
    std::vector<TimelineTrack> tracks;
    double duration = 0;  // the file's "duration", else the last clip end
};

// What a behaviour sees of its clip and director in every call.
struct TimelineClipContext {
    TimelineDirector& director;
    const TimelineTrack& track;
    const TimelineClip& clip;

    // Through the director's resolver; null when unbound.
    Object* Resolve(std::string_view exposedName) const;
    Object* ResolveField(std::string_view field) const { return Resolve(clip.ExposedName(field)); }
    Object* ResolveTrackBinding() const { return Resolve(track.binding); }
};

// A custom clip. Calls: OnGraphStart (inside Play: resolve references here), OnBehaviourPlay
// (entering the clip and after each resume), PrepareFrame and ProcessFrame with the clip's
// local time on every processed frame, OnBehaviourPause (pause, leaving the clip, stop),
// OnGraphStop.
class TimelineClipBehaviour {
public:
    virtual ~TimelineClipBehaviour() = default;
    virtual void OnGraphStart(const TimelineClipContext&) {}
    virtual void OnGraphStop(const TimelineClipContext&) {}
    virtual void OnBehaviourPlay(const TimelineClipContext&) {}
    virtual void OnBehaviourPause(const TimelineClipContext&) {}
    virtual void PrepareFrame(const TimelineClipContext&, double /*localTime*/) {}
    virtual void ProcessFrame(const TimelineClipContext&, double /*localTime*/) {}
};

// Clip type name -> factory. Registration is explicit, one function per folder.
class TimelineClipRegistry {
public:
    using Factory = std::function<std::unique_ptr<TimelineClipBehaviour>(const TimelineClip& clip)>;

    static TimelineClipRegistry& Global();

    void Register(std::string type, Factory factory);
    template <class T>
    void Register(std::string type) {
        Register(std::move(type), [](const TimelineClip&) { return std::make_unique<T>(); });
    }
    bool Has(std::string_view type) const { return factories_.find(std::string(type)) != factories_.end(); }
    // Null, with an error naming the type and the asset, for an unknown type.
    std::unique_ptr<TimelineClipBehaviour> Create(const TimelineClip& clip, std::string_view assetName) const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

}  // namespace engine
