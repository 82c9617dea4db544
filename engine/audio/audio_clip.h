#pragma once
// Audio clips: a name, a length and the sound file they play (<data>/sound/clips/<file>, read
// when first played). Clips come from <data>/audio/clips.json or are made in code, and live for
// the whole run, so a pointer to one never dangles. Without "length" a clip is as long as its
// file; without a file it is heard as silence.
//
//   {"clips": {"stone_hit": {"length": 0.6, "file": "stone_hit.wav"}, "platform_loop": {"file": "drone_loop.wav"}}}
//
// In scene files a clip field holds the clip's name (or null).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class AudioClip {
public:
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // The sound file's plain name; empty: silent.
    const std::string& file() const { return file_; }

    // A new clip; it replaces an earlier one of the same name for later lookups.
    static AudioClip* Create(std::string name, float length, std::string file = {});
    // By name, reading the data folder's clip list on first need; null (with a logged error)
    // when there is no such clip.
    static AudioClip* Find(std::string_view name);
    // Reads a clip list; a bad entry is logged and skipped. False for text that is no list.
    static bool LoadClips(std::string_view text, std::string_view source);
    // Forgets the names (Engine::Reset); the clips themselves stay valid.
    static void Reset();

private:
    AudioClip(std::string name, float length, std::string file)
        : name_(std::move(name)), length_(length), file_(std::move(file)) {}
    std::string name_;
    float length_ = 0;
    std::string file_;
};

// Scene fields: a clip by name.
bool ReadFieldValue(const nlohmann::ordered_json& j, AudioClip*& clip);
nlohmann::ordered_json WriteFieldValue(AudioClip* const& clip);

}  // namespace engine
