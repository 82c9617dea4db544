#pragma once
// Music descriptions: the timing of each music event, read from data/sound/music.json (the
// format is in engine/sound/README.md). The recorder plays nothing, so these times are what
// the music callbacks follow.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sound/sound_types.h"

namespace engine {

// One callback point within one pass of the music, relative to the pass start.
struct MusicMarker {
    double time = 0;
    SoundCallbackType type = SoundCallbackType::MusicSyncBeat;
    int bar = 0;
    int beat = 0;
    int cue = -1;  // index into cues for user cues
};

struct MusicCue {
    double time = 0;
    std::string name;
};

struct MusicDescription {
    std::string event;
    float bpm = 0;           // 0: not music, only a length
    int beatsPerBar = 4;
    int bars = 0;            // bars up to the exit cue; 0: the exit is at the duration
    int gridBeats = 0;       // grid length in beats; 0: one bar
    double duration = 0;     // seconds until the event ends (one pass when looping)
    bool loop = false;       // restarts at the exit cue and never ends by itself
    std::vector<double> syncPoints;  // seconds into each pass
    std::vector<MusicCue> cues;      // user cues, seconds into each pass

    // Derived when read.
    float beatDuration = 0;
    float barDuration = 0;
    float gridDuration = 0;
    double exitTime = 0;                  // where a pass ends
    std::vector<MusicMarker> markers;     // one pass, in delivery order

    bool isMusic() const { return bpm > 0; }
};

using MusicLibrary = std::unordered_map<std::string, std::shared_ptr<const MusicDescription>>;

// Reads a description document. Text that is not a JSON object gives nullopt with a logged
// error; a bad entry is logged and left out, the others are kept.
std::optional<MusicLibrary> ParseMusicDescriptions(std::string_view text, std::string_view source);

}  // namespace engine
