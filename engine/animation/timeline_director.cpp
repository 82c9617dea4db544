/*
 * Plays a timeline asset. Play builds a graph with one node per clip of the unmuted tracks,
 * Advance moves the clock, and ProcessAt compares the clips with the new time and makes their
 * enter, frame and leave calls. Behaviours may call back into the director, so the methods that
 * loop over nodes hold the graph by shared pointer. Play, Pause, Resume and Stop raise serial_,
 * which tells a loop further up the stack that its work is out of date.
 */
#include "engine/animation/timeline_director.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

TimelineDirector::TimelineDirector(const TimelineClipRegistry* registry) : registry_(registry) {}

TimelineDirector::~TimelineDirector() {
    // A director going away ends its graph, so behaviours get their stop calls.
    if (graph_) Stop();
}

// Gives false when the call changed the director's state, and the caller's loop should then end. A
// node without a behaviour counts as success, and a standard exception is logged so that one
// failing clip does not end the others.
template <class F>
bool TimelineDirector::Call(Node& node, F&& f) {
    if (!node.behaviour) return true;
    unsigned serial = serial_;
    TimelineClipContext ctx{*this, *node.track, *node.clip};
    try {
        f(*node.behaviour, ctx);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
    return serial == serial_;
}

void TimelineDirector::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    if (graph_) Stop();
    asset_ = std::move(asset);
}

void TimelineDirector::Play() {
    if (graph_) {
        if (paused_) Resume();
        return;
    }
    if (!asset_) {
        Log::Warning("TimelineDirector.Play: no timeline to play");
        return;
    }
    auto graph = std::make_shared<Graph>();
    // The nodes point into the asset's tracks and clips, so the graph holds the asset for as long
    // as it lives.
    graph->asset = asset_;
    for (const TimelineTrack& track : asset_->tracks) {
        if (track.muted) continue;
        for (const TimelineClip& clip : track.clips)
            graph->nodes.push_back({&track, &clip, registry_->Create(clip, asset_->name), false});
    }
    graph_ = graph;
    paused_ = false;
    freshStart_ = true;
    ++serial_;
    for (Node& n : graph->nodes)
        if (!Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnGraphStart(c); })) return;
    onPlayed(*this);
}

void TimelineDirector::Play(std::shared_ptr<const TimelineAsset> asset) {
    SetAsset(std::move(asset));
    // SetAsset resets the time only by way of Stop, so with no graph running it has to be cleared
    // here.
    time_ = 0;
    Play();
}

void TimelineDirector::Pause() {
    if (!graph_ || paused_) return;
    std::shared_ptr<Graph> graph = graph_;
    paused_ = true;
    unsigned serial = ++serial_;
    for (Node& n : graph->nodes) {
        // The inside flag stays set through a pause, which is how Resume knows which clips to play
        // again.
        if (!n.inside) continue;
        Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnBehaviourPause(c); });
        if (serial != serial_) return;
    }
    onPaused(*this);
}

void TimelineDirector::Resume() {
    if (!graph_ || !paused_) return;
    std::shared_ptr<Graph> graph = graph_;
    paused_ = false;
    unsigned serial = ++serial_;
    for (Node& n : graph->nodes) {
        if (!n.inside) continue;
        Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnBehaviourPlay(c); });
        if (serial != serial_) return;
    }
}

void TimelineDirector::Stop() {
    if (!graph_) return;
    std::shared_ptr<Graph> graph = std::move(graph_);  // a Play from a stop call builds afresh
    bool wasPaused = paused_;
    paused_ = false;
    time_ = 0;
    freshStart_ = true;
    ++serial_;
    for (Node& n : graph->nodes) {
        // A node that got this call from Pause does not get it twice.
        if (n.inside && !wasPaused)
            Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnBehaviourPause(c); });
        n.inside = false;
    }
    for (Node& n : graph->nodes)
        Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnGraphStop(c); });
    onStopped(*this);
}

// The start is included and the end is not: a clip from 1 to 3 is active at 1 but not at 3, so one
// starting at 3 takes over without a shared frame.
bool TimelineDirector::Active(const TimelineClip& clip, double t) const {
    if (t < clip.start) return false;
    if (t < clip.end()) return true;
    // The last frame of the timeline still shows the clips ending with it.
    return t <= clip.end() && clip.end() >= duration();
}

void TimelineDirector::ProcessAt(double t, double from, bool sweep, bool fromIncluded) {
    std::shared_ptr<Graph> graph = graph_;
    if (!graph) return;
    for (Node& n : graph->nodes) {
        if (!n.inside || Active(*n.clip, t)) continue;
        // Cleared before the call, so a Stop made from it does not send a second OnBehaviourPause.
        n.inside = false;
        if (!Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnBehaviourPause(c); })) return;
    }
    if (sweep)
        for (Node& n : graph->nodes) {
            const TimelineClip& c = *n.clip;
            // Picks the clips that the step jumped over. Going from 1 to 2, a clip from 1.2 to 1.5
            // is played, given one frame at its full length of 0.3, and paused. A clip starting
            // exactly at from is taken only with fromIncluded.
            if (n.inside || Active(c, t) || c.start < from || (c.start == from && !fromIncluded) || c.end() > t ||
                c.start >= t)
                continue;
            double d = c.duration;
            if (!Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& x) { b.OnBehaviourPlay(x); }) ||
                !Call(n, [d](TimelineClipBehaviour& b, const TimelineClipContext& x) { b.PrepareFrame(x, d); }) ||
                !Call(n, [d](TimelineClipBehaviour& b, const TimelineClipContext& x) { b.ProcessFrame(x, d); }) ||
                !Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& x) { b.OnBehaviourPause(x); }))
                return;
        }
    for (Node& n : graph->nodes) {
        if (!Active(*n.clip, t)) continue;
        if (!n.inside) {
            // Set before the call, so a Stop made from OnBehaviourPlay still sends this node its
            // OnBehaviourPause.
            n.inside = true;
            if (!Call(n, [](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.OnBehaviourPlay(c); })) return;
        }
        double local = t - n.clip->start;
        if (!Call(n, [local](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.PrepareFrame(c, local); }) ||
            !Call(n, [local](TimelineClipBehaviour& b, const TimelineClipContext& c) { b.ProcessFrame(c, local); }))
            return;
    }
}

// Shows the current time without moving the clock or sweeping, and works while paused too.
void TimelineDirector::Evaluate() {
    if (graph_) ProcessAt(time_, time_, false, false);
}

void TimelineDirector::Advance(double dt) {
    if (!isPlaying()) return;
    const double from = time_;
    const bool fromIncluded = std::exchange(freshStart_, false);
    double t = time_ + (dt > 0 ? dt : 0);
    const double d = duration();
    if (t < d) {
        // Stored before processing, so a behaviour that stops the director leaves the time at 0.
        time_ = t;
        ProcessAt(t, from, true, fromIncluded);
        return;
    }
    unsigned serial = serial_;
    time_ = d;
    ProcessAt(d, from, true, fromIncluded);
    // A behaviour that paused, stopped or restarted the director on the last frame overrides the
    // wrap mode.
    if (serial != serial_) return;
    switch (wrapMode) {
        // The graph stays up, and each later Advance processes the end time again.
        case DirectorWrapMode::Hold:
            break;
        case DirectorWrapMode::None:
            Stop();
            break;
        case DirectorWrapMode::Loop:
            if (d <= 0) break;
            // Keeps the overshoot: with a duration of 4, reaching 4.5 restarts at 0.5, and the
            // sweep from 0 catches short clips before that. The check above avoids a division by
            // zero.
            time_ = std::fmod(t, d);
            ProcessAt(time_, 0, true, true);
            break;
    }
}

}  // namespace engine
