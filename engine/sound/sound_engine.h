#pragma once
// The sound engine: events posted by name on an object (or on the global object, nullptr),
// game parameters, switches, states, banks, stops and mute, and the callbacks of what was
// posted. The calls go to one backend (sound_backend.h); the default recorder plays nothing
// and logs every call in order, which tests read and `tavlin --log-sound` prints.
//
// Callbacks reach their handler on the main thread in Phase::MusicCallbacks, just before the
// late calls: music ones at the times data/sound/music.json describes (on scaled game time),
// end of event when the event ends or is stopped, and any a test injects. Posting on an object
// registers it on first use; a destroyed object's events end without callbacks.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/music_description.h"
#include "engine/sound/sound_backend.h"
#include "engine/sound/sound_output.h"
#include "engine/sound/sound_recorder.h"
#include "engine/sound/sound_types.h"

namespace engine {

class GameObject;

class SoundEngine {
public:
    // Returns the playing id, or 0 when the post fails (no event name, destroyed object).
    static PlayingId PostEvent(std::string_view eventName, GameObject* object = nullptr, std::uint32_t flags = 0,
                               SoundCallback callback = {}, void* cookie = nullptr);

    // Game parameters: global with a null object, else on that object.
    static bool SetRTPCValue(std::string_view name, float value, GameObject* object = nullptr, int rampMs = 0,
                             SoundCurve curve = SoundCurve::Linear);
    // An object's value, else the global one; nullopt when never set.
    static std::optional<float> GetRTPCValue(std::string_view name, GameObject* object = nullptr);

    // Switches are per object (null: the global object); states are global.
    static bool SetSwitch(std::string_view group, std::string_view state, GameObject* object);
    static std::optional<std::string> GetSwitch(std::string_view group, GameObject* object);
    static bool SetState(std::string_view group, std::string_view state);
    static std::optional<std::string> GetState(std::string_view group);

    // Banks by plain file name; loading a loaded bank succeeds, unloading an unknown one fails.
    static bool LoadBank(std::string_view name, bool decode = false);
    static bool UnloadBank(std::string_view name);
    static bool IsBankLoaded(std::string_view name);

    // Stops ends the events (their end-of-event callback comes in the next callback phase).
    static void StopPlayingID(PlayingId id);
    static void StopAll(GameObject* object = nullptr);
    static void MuteAll();
    static void UnmuteAll();
    static bool muted();

    static void RegisterGameObject(GameObject* object);
    static void UnregisterGameObject(GameObject* object);
    static bool IsRegistered(const GameObject* object);

    // Drops the handler of one playing id, or of every event posted with this cookie (for a
    // handler whose owner goes away before its events end).
    static void CancelEventCallback(PlayingId id);
    static void CancelEventCallbackCookie(void* cookie);

    static bool IsPlaying(PlayingId id);
    static std::size_t playingCount();

    // Tests: a callback of this kind for a playing id, delivered in the next callback phase
    // when the post asked for that kind. False for an id that is not playing.
    static bool InjectCallback(PlayingId id, SoundCallbackType type, std::string_view userCueName = {});

    // Music descriptions: read from <data>/sound/music.json on first need, or set here.
    static bool LoadMusicDescriptions(std::string_view text, std::string_view source = "music.json");
    static std::shared_ptr<const MusicDescription> FindMusic(std::string_view eventName);

    // The backend; the recorder is the default. recorder() is null under another backend.
    static void SetBackend(std::unique_ptr<SoundBackend> backend);
    static SoundBackend& backend();
    static SoundRecorder* recorder();
    // The output that makes the calls heard (sound_output.h), beside the backend; none by
    // default. Null removes it.
    static void SetOutput(std::unique_ptr<SoundOutput> output);
    static SoundOutput* output();
    // The recorder's calls as lines, oldest first (empty under another backend).
    static std::vector<std::string> LogLines();

    // `tavlin --log-sound`: every call from now on goes to out as "[frame] line" (null stops).
    // The stream survives Engine::Reset; the recorder's kept log does not.
    static void SetLogStream(std::ostream* out);
    static void PrintLog(std::ostream& out);

    static void Reset();
};

}  // namespace engine
