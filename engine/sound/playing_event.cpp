/*
 * Turns the time since a post into callbacks for one event. Advance walks a cursor, made of pass
 * and next, over the music's markers and gives the due ones to Deliver, which drops kinds the post
 * did not ask for. The cursor stays in the event between calls, so elapsed must not go backwards.
 */
#include "engine/sound/playing_event.h"

#include "engine/core/call_guard.h"

namespace engine {

void PlayingEvent::Deliver(SoundCallbackType type, const MusicMarker* marker, double position, std::string_view cue) {
    if (!callback || cancelled || !HasFlag(flags, type)) return;
    SoundCallbackInfo info;
    info.playingId = id;
    info.gameObjectId = objectId;
    info.eventName = event;
    info.position = position;
    if (music) {
        info.beatDuration = music->beatDuration;
        info.barDuration = music->barDuration;
        info.gridDuration = music->gridDuration;
    }
    if (marker) {
        info.bar = marker->bar;
        info.beat = marker->beat;
        if (marker->cue >= 0) info.userCueName = music->cues[static_cast<std::size_t>(marker->cue)].name;
    }
    if (!cue.empty()) info.userCueName = cue;
    GuardedCall([&] { callback(cookie, type, info); });
}

void PlayingEvent::Advance(double elapsed, std::size_t budget) {
    constexpr double kEpsilon = 1e-9;
    // With no description there is no length to wait for, so unless it is endless the event ends
    // on its first Advance.
    if (!music) {
        if (endless) return;
        Deliver(SoundCallbackType::EndOfEvent, nullptr, 0);
        finished = true;
        return;
    }
    if (music->isMusic()) {
        if (!startSent) {
            startSent = true;
            Deliver(SoundCallbackType::MusicPlayStarted, nullptr, 0);
        }
        const auto& markers = music->markers;
        // Handlers run game code that may stop the event, so the flags are read again before each
        // marker.
        while (!stopped && !finished && budget > 0) {
            if (next == markers.size()) {
                if (!music->loop) break;
                ++pass;
                next = 0;
            }
            const MusicMarker& m = markers[next];
            double t = pass * music->exitTime + m.time;
            if (!music->loop && t > music->duration + kEpsilon) break;  // cut off by the end
            if (t > elapsed + kEpsilon) break;
            ++next;
            --budget;
            Deliver(m.type, &m, t);
        }
        // With an exitTime of 8 and elapsed at 100, a looping event resumes in pass 12, which
        // began at 96, past the markers up to 4 seconds in.
        if (budget == 0 && !stopped && !finished) {
            // Skip what a huge time step would have delivered; keep the rhythm from now on.
            if (music->loop) pass = static_cast<long>(elapsed / music->exitTime);
            next = 0;
            while (next < markers.size() && pass * music->exitTime + markers[next].time <= elapsed + kEpsilon) ++next;
        }
    }
    if (stopped || finished) return;
    if (!music->loop && elapsed + kEpsilon >= music->duration) {
        Deliver(SoundCallbackType::EndOfEvent, nullptr, music->duration);
        finished = true;
    }
}

}  // namespace engine
