/*
 * Keeps the registry of audio clips: a list that owns them and an index by name, both in one
 * function-local static. A lookup first reads the data folder's JSON list if that folder has not
 * been read yet, and each accepted entry goes through the same creation path as clips made in
 * code. Reset drops only the index and the remembered folder, so the next lookup reads the list
 * again while old pointers stay valid.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/asset_list.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/io/safe_join.h"
#include "engine/core/log.h"
#include "engine/io/json.h"

namespace engine {
namespace {

struct Clips {
    std::vector<std::unique_ptr<AudioClip>> all;  // never shrinks: pointers stay valid
    std::unordered_map<std::string, AudioClip*> byName;
    std::string loadedFrom;
};

Clips& C() {
    static Clips c;
    return c;
}

void EnsureLoaded() {
    audio_detail::EnsureHooked();
    audio_detail::ReadDataFileOnce(C().loadedFrom, "clips.json",
                                   [](std::string_view text, const std::string& path) { AudioClip::LoadClips(text, path); });
}

}  // namespace

// A reused name gets a new object. Holders of the old pointer keep the old clip, and only later
// lookups see the new one.
AudioClip* AudioClip::Create(std::string name, float length, std::string file) {
    audio_detail::EnsureHooked();
    auto& c = C();
    if (!std::isfinite(length) || length < 0) length = 0;
    // The name is copied here because it is moved into the index below.
    c.all.push_back(std::unique_ptr<AudioClip>(new AudioClip(name, length, std::move(file))));
    AudioClip* clip = c.all.back().get();
    c.byName[std::move(name)] = clip;
    return clip;
}

AudioClip* AudioClip::Find(std::string_view name) {
    // Loading comes first, so a list entry read now replaces a clip made earlier in code under the
    // same name.
    EnsureLoaded();
    auto& c = C();
    auto it = c.byName.find(std::string(name));
    if (it != c.byName.end()) return it->second;
    Log::Error("Audio clip \"" + std::string(name) + "\" is not in audio/clips.json");
    return nullptr;
}

bool AudioClip::LoadClips(std::string_view text, std::string_view sourceView) {
    std::string source(sourceView);
    auto doc = ParseJson(text, source);
    if (!doc) return false;
    // For a document that is no object, end() stands for "not found", so one test covers both
    // cases.
    auto clips = doc->is_object() ? doc->find("clips") : doc->end();
    if (clips == doc->end() || !clips->is_object()) {
        Log::Error(source + ": \"clips\" must be an object of clips by name");
        return false;
    }
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        const auto& entry = it.value();
        auto length = entry.is_object() ? entry.find("length") : entry.end();
        auto fileKey = entry.is_object() ? entry.find("file") : entry.end();
        std::string file;
        if (fileKey != entry.end()) {
            // A bad file name rejects the whole entry, even when it has a valid length.
            if (!fileKey->is_string() || !IsPlainFileName(fileKey->get<std::string>())) {
                Log::Error(source + ": clip \"" + it.key() + "\": \"file\" must be a plain file name");
                continue;
            }
            file = fileKey->get<std::string>();
        }
        std::optional<float> seconds;
        // A "length" that is present decides alone; the file's duration is asked for only when the
        // key is absent.
        if (length != entry.end()) seconds = JsonFloat(*length);
        else if (!file.empty())
            if (auto pcm = ClipLibrary::Find(file)) seconds = pcm->seconds();
        if (!seconds || *seconds < 0) {
            Log::Error(source + ": clip \"" + it.key() + "\" needs a \"length\" in seconds, 0 or more, or a readable file");
            continue;
        }
        Create(it.key(), *seconds, std::move(file));
    }
    return true;
}

void AudioClip::Reset() {
    C().byName.clear();
    C().loadedFrom.clear();
}

bool ReadFieldValue(const nlohmann::ordered_json& j, AudioClip*& clip) {
    if (j.is_null()) {
        clip = nullptr;
        return true;
    }
    // False means the wrong JSON type. An unknown name still counts as read and leaves the field
    // null.
    if (!j.is_string()) return false;
    clip = AudioClip::Find(j.get<std::string>());  // an unknown name is logged there
    return true;
}

nlohmann::ordered_json WriteFieldValue(AudioClip* const& clip) {
    if (!clip) return nullptr;
    return clip->name();
}

}  // namespace engine
