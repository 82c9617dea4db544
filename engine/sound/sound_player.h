#pragma once
// The sound output that plays: it loads the banks the game asks for (and "Init", always
// loaded first), runs a posted event's actions from its bank entry, and keeps each voice's
// gain, pan and pitch in step with the game: the event's volume and pitch, the game parameters
// and states its entry names, the distance from the listener for positional events, mute and
// the game's pause. An event with no entry plays nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/voice_mixer.h"
#include "engine/core/string_hash.h"
#include "engine/object/game_object.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_output.h"

namespace engine {

class SoundPlayer : public SoundOutput {
public:
    // The bank read before any other, whether the game asks for it or not.
    static constexpr const char* kInitBank = "Init";

    // Turns the audio output on (audio_output.h): from now on frames mix. Without `loadInit`
    // (tests) only the banks asked for are read.
    explicit SoundPlayer(bool loadInit = true);
    ~SoundPlayer() override;

    void OnCall(const SoundCall& call, GameObject* object) override;
    bool Sounding(PlayingId id) const override;
    void Reset() override;

    // Loads a bank from text instead of <data>/sound/banks/<name>.json (tests).
    bool LoadBankText(std::string_view name, std::string_view text);
    bool bankLoaded(std::string_view name) const;
    // Voices of one playing id, or all.
    std::size_t voiceCount(PlayingId id = 0) const;
    // The gain and pan a playing id's first voice is set to now (tests).
    float voiceGain(PlayingId id) const;
    float voicePan(PlayingId id) const;
    float voicePitch(PlayingId id) const;

    // Moves every voice's gain, pan and pitch to what the game says now (run before each mix).
    void Update();

private:
    struct Voice {
        VoiceHandle handle;
        PlayingId id = 0;
        int objectId = 0;
        Ref<GameObject> object;
        std::shared_ptr<const SoundBank> bank;  // keeps `event` alive
        const BankEvent* event = nullptr;
        std::string eventName;
        float gain = 0, pan = 0, pitch = 1;
    };
    struct Ramp {
        float from = 0, to = 0;
        double start = 0, seconds = 0;
        SoundCurve curve = SoundCurve::Linear;
    };

    bool LoadBank(const std::string& name, int depth);
    void UnloadBank(const std::string& name);
    void Reindex();
    void Post(const SoundCall& call, GameObject* object);
    const BankClipNode* Pick(const BankEvent& e, int node, GameObject* object);
    void Compute(Voice& v) const;
    float Parameter(const std::string& name, int objectId, bool& set) const;
    void StopVoices(const std::string& eventName, int objectId, float fade);

    std::vector<std::shared_ptr<const SoundBank>> banks_;  // in load order
    std::unordered_map<std::string, std::pair<const SoundBank*, const BankEvent*>, StringHash, std::equal_to<>> events_;
    std::unordered_map<std::string, std::shared_ptr<const SoundBank>, StringHash, std::equal_to<>> textBanks_;
    std::vector<Voice> voices_;
    std::unordered_map<int, std::unordered_map<std::string, Ramp, StringHash, std::equal_to<>>> parameters_;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> states_;
    std::unordered_map<const BankClipNode*, std::size_t> sequenceNext_;
    std::unordered_set<std::string> warned_;
    std::uint64_t random_ = 0x9E3779B97F4A7C15ull;
    bool paused_ = false;
    bool loadInit_ = true;
    bool initTried_ = false;
};

}  // namespace engine
