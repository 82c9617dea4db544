/*
 * Turns a JSON document of music events into checked descriptions, each with a sorted list of
 * timed markers for one pass of the music. ReadEntry first checks the fields one by one, then
 * derives beat, bar and exit times from the tempo, then checks what depends on the exit time;
 * BuildMarkers runs last because it needs all of these. An EntryReader carries the error state
 * through those steps. A bad entry is logged and left out, while a document of the wrong shape
 * fails as a whole.
 */
#include "engine/sound/music_description.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace engine {
namespace {

// Beyond these a description is a typo, and generating its markers would eat memory.
constexpr double kMaxBpm = 1000;
constexpr int kMaxBeatsPerBar = 64;
constexpr int kMaxBars = 100000;
constexpr double kMaxSeconds = 24 * 3600;
// A shorter loop would start over more than 20 times a second.
constexpr double kMinLoopSeconds = 0.05;
constexpr size_t kMaxMarkers = 200000;

// Only the first failure of an entry is logged, but ok stays false, so reading can go on through
// the other fields and be judged once at the end.
struct EntryReader {
    std::string context;
    bool ok = true;

    void Fail(const std::string& what) {
        if (ok) Log::Error(context + ": " + what);
        ok = false;
    }
    // False means either absent or bad; only a bad value clears ok. In both cases out keeps the
    // default the caller gave it.
    bool Number(const ordered_json& j, const char* key, double& out, double lo, double hi) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
            it->get<double>() > hi) {
            Fail(std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
            return false;
        }
        out = it->get<double>();
        return true;
    }
    // A value written as 4.0 is refused, since JSON keeps it as a floating-point number. The range
    // is checked as long long before narrowing.
    bool Integer(const ordered_json& j, const char* key, int& out, int lo, int hi) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
            Fail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
            return false;
        }
        out = static_cast<int>(it->get<long long>());
        return true;
    }
};

// Orders markers that fall on the same moment: the entry comes first, the exit after everything
// else, and a bar before its grid line and its beat.
int Rank(SoundCallbackType t) {
    switch (t) {
        case SoundCallbackType::MusicSyncEntry: return 0;
        case SoundCallbackType::MusicSyncPoint: return 1;
        case SoundCallbackType::MusicSyncBar: return 2;
        case SoundCallbackType::MusicSyncGrid: return 3;
        case SoundCallbackType::MusicSyncBeat: return 4;
        case SoundCallbackType::MusicSyncUserCue: return 5;
        case SoundCallbackType::MusicSyncExit: return 6;
        default: return 7;
    }
}

// Markers of one pass: entry at 0, sync points, bars, grid and beats up to the exit cue,
// user cues, then the exit.
bool BuildMarkers(MusicDescription& d, EntryReader& r) {
    std::vector<MusicMarker>& m = d.markers;
    auto add = [&](double t, SoundCallbackType type, int bar, int beat, int cue) {
        m.push_back({t, type, bar, beat, cue});
    };
    const double end = d.exitTime;
    // Counts the beats that start before the exit. With beats of 0.5 s and an exit at 8.2 s, 16.4
    // rounds up to 17, the last at 8.0. The small tolerance stops rounding noise from adding a
    // beat right at the exit.
    const size_t beats = static_cast<size_t>(std::ceil(end / d.beatDuration - 1e-9));
    // A beat gives at most three markers (bar, grid, beat), and the 2 covers entry and exit. With
    // no points or cues, 66666 beats make exactly 200000 and pass; 66667 fail.
    if (beats * 3 + d.syncPoints.size() + d.cues.size() + 2 > kMaxMarkers) {
        r.Fail("too many beats (" + std::to_string(beats) + ") for one pass");
        return false;
    }
    m.reserve(beats * 3 + d.syncPoints.size() + d.cues.size() + 2);
    add(0, SoundCallbackType::MusicSyncEntry, 0, 0, -1);
    for (double t : d.syncPoints) add(t, SoundCallbackType::MusicSyncPoint, 0, 0, -1);
    const int gridBeats = d.gridBeats > 0 ? d.gridBeats : d.beatsPerBar;
    for (size_t b = 0; b < beats; ++b) {
        // Multiplied from the index instead of summed, so rounding errors do not pile up over a
        // long piece.
        double t = b * static_cast<double>(d.beatDuration);
        if (t >= end - 1e-9) break;
        int beat = static_cast<int>(b);
        // With 4 beats to the bar and a grid of 8, beat 12 opens bar 3 but is no grid line, while
        // beat 16 opens bar 4 and is one.
        int bar = beat / d.beatsPerBar;
        if (beat % d.beatsPerBar == 0) add(t, SoundCallbackType::MusicSyncBar, bar, beat, -1);
        if (beat % gridBeats == 0) add(t, SoundCallbackType::MusicSyncGrid, bar, beat, -1);
        add(t, SoundCallbackType::MusicSyncBeat, bar, beat, -1);
    }
    // The last value is the cue's index in d.cues; other markers carry -1.
    for (size_t i = 0; i < d.cues.size(); ++i)
        add(d.cues[i].time, SoundCallbackType::MusicSyncUserCue, 0, 0, static_cast<int>(i));
    add(end, SoundCallbackType::MusicSyncExit, 0, 0, -1);
    // Being stable, the sort keeps points or cues of equal time in the order of the file.
    std::stable_sort(m.begin(), m.end(), [](const MusicMarker& a, const MusicMarker& b) {
        if (a.time != b.time) return a.time < b.time;
        return Rank(a.type) < Rank(b.type);
    });
    // Bar and beat numbers for the points that are not on a beat themselves.
    for (auto& marker : m) {
        if (marker.type == SoundCallbackType::MusicSyncBar || marker.type == SoundCallbackType::MusicSyncGrid ||
            marker.type == SoundCallbackType::MusicSyncBeat)
            continue;
        // With 0.5 s beats in fours, a point at 5.3 s gives 10.6, so beat 10 in bar 2. The
        // tolerance keeps a point that sits on a beat from slipping to the one before.
        int beat = static_cast<int>(std::floor(marker.time / d.beatDuration + 1e-9));
        marker.beat = beat;
        marker.bar = beat / d.beatsPerBar;
    }
    return true;
}

std::shared_ptr<MusicDescription> ReadEntry(const std::string& event, const ordered_json& j,
                                            const std::string& source) {
    EntryReader r{source + ": music event \"" + event + "\""};
    if (!j.is_object()) {
        r.Fail("must be an object");
        return nullptr;
    }
    auto d = std::make_shared<MusicDescription>();
    d->event = event;
    // These defaults stand for "not given". A duration of 0 is legal, so -1 marks its absence; a
    // written bpm of 0 is refused by the lower limit, so 0 can only mean a missing one.
    double bpm = 0, duration = -1;
    r.Number(j, "bpm", bpm, 1e-3, kMaxBpm);
    r.Integer(j, "beatsPerBar", d->beatsPerBar, 1, kMaxBeatsPerBar);
    r.Integer(j, "bars", d->bars, 0, kMaxBars);
    r.Integer(j, "gridBeats", d->gridBeats, 0, kMaxBeatsPerBar * 16);
    r.Number(j, "duration", duration, 0, kMaxSeconds);
    if (auto it = j.find("loop"); it != j.end()) {
        if (it->is_boolean()) d->loop = it->get<bool>();
        else r.Fail("\"loop\" must be true or false");
    }
    if (auto it = j.find("syncPoints"); it != j.end()) {
        if (!it->is_array()) r.Fail("\"syncPoints\" must be a list of seconds");
        else
            for (auto& t : *it) {
                if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0) {
                    r.Fail("\"syncPoints\" must be a list of seconds");
                    break;
                }
                d->syncPoints.push_back(t.get<double>());
            }
    }
    if (auto it = j.find("cues"); it != j.end()) {
        if (!it->is_array()) r.Fail("\"cues\" must be a list of {\"time\", \"name\"}");
        else
            for (auto& c : *it) {
                // The end iterator stands for both a missing key and an element that is not an
                // object, so one test below covers both.
                auto time = c.is_object() ? c.find("time") : c.end();
                auto name = c.is_object() ? c.find("name") : c.end();
                if (time == c.end() || name == c.end() || !time->is_number() || !name->is_string() ||
                    !std::isfinite(time->get<double>()) || time->get<double>() < 0) {
                    r.Fail("\"cues\" must be a list of {\"time\", \"name\"}");
                    break;
                }
                d->cues.push_back({time->get<double>(), name->get<std::string>()});
            }
    }
    // Stops before any derived value is computed from a field that failed.
    if (!r.ok) return nullptr;
    d->bpm = static_cast<float>(bpm);
    if (d->isMusic()) {
        // At 120 bpm with 4 beats to the bar, a beat is 0.5 s and a bar 2 s, so 8 bars put the
        // exit at 16 s.
        d->beatDuration = static_cast<float>(60.0 / bpm);
        d->barDuration = d->beatDuration * static_cast<float>(d->beatsPerBar);
        d->gridDuration = d->beatDuration * static_cast<float>(d->gridBeats > 0 ? d->gridBeats : d->beatsPerBar);
        // "bars" wins over "duration" for the exit. Given both, 8 such bars and a duration of 18
        // exit at 16 s and keep 18 as the length.
        if (d->bars > 0) d->exitTime = d->bars * static_cast<double>(d->barDuration);
        else if (duration >= 0) d->exitTime = duration;
        else {
            r.Fail("needs \"bars\" or \"duration\"");
            return nullptr;
        }
        d->duration = duration >= 0 ? duration : d->exitTime;
        // Each field has its own limit, but their product does not: 100000 bars of 2 s come to
        // 200000 s, more than the 86400 allowed.
        if (d->exitTime > kMaxSeconds) {
            r.Fail("is longer than a day");
            return nullptr;
        }
    } else {
        // Without a tempo, bars have no length, so such an event can only be timed by "duration".
        if (d->bars > 0) {
            r.Fail("has \"bars\" but no \"bpm\"");
            return nullptr;
        }
        if (duration < 0) {
            r.Fail("needs \"bpm\" or \"duration\"");
            return nullptr;
        }
        d->duration = d->exitTime = duration;
        if (!d->syncPoints.empty() || !d->cues.empty()) {
            r.Fail("has sync points or cues but no \"bpm\"");
            return nullptr;
        }
    }
    // A duration of 0 passes the field check, so a loop with no length is caught here.
    if (d->loop && d->exitTime < kMinLoopSeconds) {
        r.Fail("loops but a pass is shorter than " + std::to_string(kMinLoopSeconds) + " s");
        return nullptr;
    }
    // A point or cue exactly on the exit is accepted, and Rank places it before the exit marker.
    for (double t : d->syncPoints)
        if (t > d->exitTime) r.Fail("a sync point lies after the exit cue");
    for (auto& c : d->cues)
        if (c.time > d->exitTime) r.Fail("user cue \"" + c.name + "\" lies after the exit cue");
    if (!r.ok) return nullptr;
    // Events without a tempo keep an empty marker list, since there is no beat length to divide
    // by.
    if (d->isMusic() && !BuildMarkers(*d, r)) return nullptr;
    return d;
}

}  // namespace

std::optional<MusicLibrary> ParseMusicDescriptions(std::string_view text, std::string_view sourceView) {
    std::string source(sourceView);
    auto doc = ParseJson(text, source);
    if (!doc) {
        // Empty or blank text counts as a library with no events, not as an error; other text that
        // does not parse gives nullopt.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return MusicLibrary{};
        return std::nullopt;
    }
    if (!doc->is_object()) {
        Log::Error(source + ": music descriptions must be a JSON object");
        return std::nullopt;
    }
    auto events = doc->find("events");
    if (events == doc->end() || !events->is_object()) {
        Log::Error(source + ": \"events\" must be an object of music events by name");
        return std::nullopt;
    }
    MusicLibrary library;
    // A null entry was already logged by ReadEntry and is skipped, so one mistake does not cost
    // the other events.
    for (auto it = events->begin(); it != events->end(); ++it)
        if (auto d = ReadEntry(it.key(), it.value(), source)) library[it.key()] = std::move(d);
    return library;
}

}  // namespace engine
