#pragma once
// The vocabulary of the sound engine: playing ids, callback kinds, ramp curves and what a
// callback tells its handler.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// Handed out by PostEvent, counting from 1; 0 means the post failed.
using PlayingId = std::uint32_t;

// Callback kinds. As flags they say which callbacks a post wants; a handler receives one kind
// per call. The values are the ones authored data and the game's code carry.
enum class SoundCallbackType : std::uint32_t {
    EndOfEvent = 0x1,
    MusicPlayStarted = 0x80,
    MusicSyncBeat = 0x100,
    MusicSyncBar = 0x200,
    MusicSyncEntry = 0x400,
    MusicSyncExit = 0x800,
    MusicSyncGrid = 0x1000,
    MusicSyncUserCue = 0x2000,
    MusicSyncPoint = 0x4000,
    MusicSyncAll = 0x7F00,  // every music sync kind above
};

constexpr std::uint32_t operator|(SoundCallbackType a, SoundCallbackType b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t operator|(std::uint32_t a, SoundCallbackType b) { return a | static_cast<std::uint32_t>(b); }
constexpr bool HasFlag(std::uint32_t flags, SoundCallbackType type) {
    return (flags & static_cast<std::uint32_t>(type)) != 0;
}
// "beat", "bar", "end_of_event" ... for logs and messages.
std::string_view SoundCallbackName(SoundCallbackType type);

// How a game parameter moves over its ramp time.
enum class SoundCurve : int {
    Log3 = 0,
    Sine = 1,
    Log1 = 2,
    InvSCurve = 3,
    Linear = 4,
    SCurve = 5,
    Exp1 = 6,
    SineRecip = 7,
    Exp3 = 8,
};
std::string_view SoundCurveName(SoundCurve curve);

// What a handler learns about a callback. The views are valid during the call only.
struct SoundCallbackInfo {
    PlayingId playingId = 0;
    int gameObjectId = 0;             // 0: the global object
    std::string_view eventName;
    // Music callbacks: where in the music this is and its rhythm, in seconds.
    double position = 0;              // since the music started
    float beatDuration = 0;
    float barDuration = 0;
    float gridDuration = 0;
    int bar = 0;                      // bar number within the current loop, from 0
    int beat = 0;                     // beat number within the current loop, from 0
    std::string_view userCueName;     // user cues only
};

// (cookie, type, info), always on the main thread.
using SoundCallback = std::function<void(void* cookie, SoundCallbackType type, const SoundCallbackInfo& info)>;

}  // namespace engine
