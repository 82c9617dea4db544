#pragma once
// Audio mixers: named groups that sources route to, and snapshots (a volume in dB per group)
// that the mixer blends by weight. A transition moves the weights linearly on unscaled time.
// Mixers come from <data>/audio/mixers.json or are made in code, and live for the whole run.
//
//   {"mixers": {"MainMixer": {
//       "groups": ["Master", "Music", "SFX"],
//       "snapshots": {"Default": {}, "Paused": {"Music": -20, "SFX": -80}}}}}
//
// The first snapshot is where a mixer starts; a group a snapshot leaves out is at 0 dB there.
// In scene files a mixer is its name, a group or snapshot "<mixer>/<name>".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
};

class AudioMixerSnapshot {
public:
    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }
    // This snapshot alone, over the given unscaled seconds.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
    std::vector<float> volumes_;  // dB per group, in group order
};

class AudioMixer {
public:
    struct SnapshotDef {
        std::string name;
        std::vector<std::pair<std::string, float>> volumes;  // group name, dB
    };
    // A new mixer (it replaces an earlier one of the same name for later lookups). A mixer
    // without snapshots gets one, "Snapshot", with every group at 0 dB.
    static AudioMixer* Create(std::string name, std::vector<std::string> groups, std::vector<SnapshotDef> snapshots);
    // By name, reading the data folder's mixer list on first need; null with a logged error.
    static AudioMixer* Find(std::string_view name);
    static bool LoadMixers(std::string_view text, std::string_view source);
    // Every mixer back at its first snapshot; names forgotten (Engine::Reset).
    static void Reset();

    const std::string& name() const { return name_; }
    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Moves the weights to the given ones (normalised to a sum of 1) over `seconds` of
    // unscaled time; 0 or less jumps at once. Snapshots of other mixers, unequal list lengths
    // or no positive weight are logged and change nothing.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots, const std::vector<float>& weights,
                               float seconds);
    // The current weight of a snapshot (0 for one of another mixer).
    float SnapshotWeight(const AudioMixerSnapshot* snapshot) const;
    // A group's volume now: the weighted blend of the snapshots, in dB.
    float GroupVolume(const AudioMixerGroup* group) const;
    bool inTransition() const { return elapsed_ < duration_; }

    // Audio system step: moves a transition on by unscaled seconds.
    void Advance(float seconds);

private:
    AudioMixer() = default;
    void StartTransition(std::vector<float> target, float seconds);

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<float> weights_, from_, to_;
    float elapsed_ = 0, duration_ = 0;
};

// Scene fields: mixers by name, groups and snapshots as "<mixer>/<name>".
bool ReadFieldValue(const nlohmann::ordered_json& j, AudioMixer*& mixer);
bool ReadFieldValue(const nlohmann::ordered_json& j, AudioMixerGroup*& group);
bool ReadFieldValue(const nlohmann::ordered_json& j, AudioMixerSnapshot*& snapshot);
nlohmann::ordered_json WriteFieldValue(AudioMixer* const& mixer);
nlohmann::ordered_json WriteFieldValue(AudioMixerGroup* const& group);
nlohmann::ordered_json WriteFieldValue(AudioMixerSnapshot* const& snapshot);

}  // namespace engine
