#pragma once
// What is heard: the voice mixer, mixed on the game thread one block per frame (the frame's
// unscaled time at kMixRate, so a run's audio follows the game clock), then handed to the
// audio device through a lock-free ring and, with --record-audio, to a WAV file. The device
// callback only copies. Without a device (headless, or the audio open failed) the game runs
// silent, which is said once at info level.
//
// Off until Enable(): tests and tools that never call it mix nothing and read no sound file.
#include <functional>
#include <string>

#include "engine/audio/voice_mixer.h"

namespace engine {

class AudioOutput {
public:
    static void Enable();
    static bool enabled();
    static VoiceMixer& mixer();

    // Work to do just before each block is mixed (the sound player and the audio sources set
    // their voices' gains there); a step of the same name replaces the old one.
    static void AddPreMixStep(const std::string& name, std::function<void()> step);

    // Opens the default SDL audio device at kMixRate, 16-bit stereo. False (said once at info
    // level) when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool deviceOpen();
    // Says once, at info level, that nothing is heard and why (a headless run).
    static void RunSilent(const std::string& why);

    // Every block from now on is also written to a WAV file; false (logged) when it cannot be
    // opened. StopRecording finishes the file; false when a write failed.
    static bool StartRecording(const std::string& path);
    static bool StopRecording();

    // Mixes the frame's block now (the frame hook calls it; tests may too).
    static void MixBlock(float seconds);
    // Every voice dropped (Engine::Reset); the device and the recording stay.
    static void Reset();
};

}  // namespace engine
