#pragma once
// TimelineDirector: plays a timeline asset on scaled time (Advance in the animation phase).
//
// Play builds the graph (one behaviour per clip) and runs every OnGraphStart inside the call.
// Each processed frame first pauses the clips left behind, then plays the clips entered and
// prepares and processes every active clip with its local time. A clip that a single step
// passes over whole still gets play, one processed frame at its end, and pause, so short
// gameplay clips are never lost. At the end: Hold keeps the time at the duration, processing
// that last frame each step, and stays playing until paused or stopped; None processes the
// last frame and stops; Loop wraps.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/core/event.h"

namespace engine {

class Object;

enum class DirectorWrapMode : int { Hold = 0, Loop = 1, None = 2 };

class TimelineDirector {
public:
    explicit TimelineDirector(const TimelineClipRegistry* registry = &TimelineClipRegistry::Global());
    ~TimelineDirector();
    TimelineDirector(const TimelineDirector&) = delete;
    TimelineDirector& operator=(const TimelineDirector&) = delete;

    // Replaces the asset, stopping a graph built from the old one.
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const TimelineAsset* asset() const { return asset_.get(); }

    // From the current time (0 after a stop); resumes when paused; nothing when playing.
    void Play();
    // Stops, takes the asset, plays it from 0.
    void Play(std::shared_ptr<const TimelineAsset> asset);
    void Pause();
    void Resume();
    // Pauses the active clips, ends the graph, time back to 0.
    void Stop();
    // Processes the current time once (after setting it for a restore); needs a graph.
    void Evaluate();
    void Advance(double dt);

    double time() const { return time_; }
    // Later steps go on from here; clips between the old and new time are not swept.
    void SetTime(double t) {
        time_ = t < 0 ? 0 : t;
        freshStart_ = true;
    }
    double duration() const { return asset_ ? asset_->duration : 0; }
    bool isPlaying() const { return graph_ && !paused_; }
    bool isPaused() const { return graph_ && paused_; }
    bool graphValid() const { return graph_ != nullptr; }

    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    // The binding table: exposed key -> object (null when unbound).
    std::function<Object*(std::string_view exposedName)> resolver;

    Event<TimelineDirector&> onPlayed;
    Event<TimelineDirector&> onPaused;
    Event<TimelineDirector&> onStopped;

private:
    struct Node {
        const TimelineTrack* track;
        const TimelineClip* clip;
        std::unique_ptr<TimelineClipBehaviour> behaviour;
        bool inside = false;  // entered and not yet left
    };
    struct Graph {
        std::shared_ptr<const TimelineAsset> asset;  // keeps tracks and clips alive
        std::vector<Node> nodes;
    };
    // Calls one behaviour operation; false when the call changed the director's state, so
    // the walk in progress stops.
    template <class F>
    bool Call(Node& node, F&& f);
    bool Active(const TimelineClip& clip, double t) const;
    // sweep: also the clips lying whole within [from, t) (from itself only when fromIncluded).
    void ProcessAt(double t, double from, bool sweep, bool fromIncluded);

    const TimelineClipRegistry* registry_;
    std::shared_ptr<const TimelineAsset> asset_;
    std::shared_ptr<Graph> graph_;
    double time_ = 0;
    bool paused_ = false;
    unsigned serial_ = 0;  // moves on at every play, pause, resume and stop
    bool freshStart_ = true;  // the next step's sweep includes its start time
};

}  // namespace engine
