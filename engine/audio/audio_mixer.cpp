/*
 * Builds mixers from code or JSON and blends their snapshots into one dB value per group. Groups
 * and snapshots are held in lists, and each snapshot's volumes follow the group order while the
 * weights follow the snapshot order, so an index links them. A transition stores start and target
 * weights, Advance moves the current weights between them, and GroupVolume reads the result at any
 * moment. Scene fields resolve through Find, which loads the mixer list on first need.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/asset_list.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/io/json.h"

namespace engine {
namespace {

struct Mixers {
    std::vector<std::unique_ptr<AudioMixer>> all;  // never shrinks: pointers stay valid
    std::unordered_map<std::string, AudioMixer*> byName;
    std::string loadedFrom;
};

Mixers& M() {
    static Mixers m;
    return m;
}

void EnsureLoaded() {
    audio_detail::EnsureHooked();
    audio_detail::ReadDataFileOnce(M().loadedFrom, "mixers.json",
                                   [](std::string_view text, const std::string& path) { AudioMixer::LoadMixers(text, path); });
}

// "<mixer>/<name>" split at the first slash.
bool SplitPath(const nlohmann::ordered_json& j, AudioMixer*& mixer, std::string& name) {
    if (!j.is_string()) return false;
    const std::string& path = j.get_ref<const std::string&>();
    // Only the first slash splits: "Main/Music/Loud" gives mixer "Main" and name "Music/Loud".
    auto slash = path.find('/');
    if (slash == std::string::npos) {
        Log::Error("Audio mixer path \"" + path + "\" must be \"<mixer>/<name>\"");
        // A malformed path is logged and read as null. False is kept for values that are no
        // string.
        mixer = nullptr;
        return true;
    }
    mixer = AudioMixer::Find(std::string_view(path).substr(0, slash));
    name = path.substr(slash + 1);
    return true;
}

}  // namespace

void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->TransitionToSnapshots({this}, {1.f}, seconds); }

// Groups are built before snapshots, because each snapshot's volume list is sized and filled by
// group position. Both lists stay fixed afterwards, which keeps the indices and the pointers
// handed out valid.
AudioMixer* AudioMixer::Create(std::string name, std::vector<std::string> groups, std::vector<SnapshotDef> snapshots) {
    audio_detail::EnsureHooked();
    auto mixer = std::unique_ptr<AudioMixer>(new AudioMixer());
    AudioMixer* m = mixer.get();
    m->name_ = name;
    for (auto& g : groups) {
        // Of groups with the same name the first stays and later ones are dropped, so a name
        // stands for one index.
        if (m->FindGroup(g)) continue;
        auto group = std::make_unique<AudioMixerGroup>();
        group->name_ = std::move(g);
        group->mixer_ = m;
        m->groups_.push_back(std::move(group));
    }
    // Guarantees at least one snapshot; the starting weight below and Reset both write index 0
    // without a check.
    if (snapshots.empty()) snapshots.push_back({"Snapshot", {}});
    for (auto& def : snapshots) {
        // A repeated snapshot name is dropped with its volumes; the two are not merged.
        if (m->FindSnapshot(def.name)) continue;
        auto snap = std::make_unique<AudioMixerSnapshot>();
        snap->name_ = std::move(def.name);
        snap->mixer_ = m;
        // Starting at 0 dB for each group gives the groups that the definition leaves out their
        // value.
        snap->volumes_.assign(m->groups_.size(), 0.f);
        for (auto& [groupName, db] : def.volumes) {
            bool found = false;
            for (size_t i = 0; i < m->groups_.size(); ++i)
                if (m->groups_[i]->name() == groupName) {
                    snap->volumes_[i] = db;
                    found = true;
                }
            // An unknown group costs only its own volume; the snapshot is still added with the
            // rest.
            if (!found)
                Log::Error("Audio mixer \"" + name + "\": snapshot \"" + snap->name_ + "\" names an unknown group \"" +
                           groupName + "\"");
        }
        m->snapshots_.push_back(std::move(snap));
    }
    // One weight per snapshot, summing to 1, with the first snapshot fully in effect.
    m->weights_.assign(m->snapshots_.size(), 0.f);
    m->weights_[0] = 1;
    auto& all = M();
    all.all.push_back(std::move(mixer));
    // The name is moved only here, since the error messages above still use it.
    all.byName[std::move(name)] = m;
    return m;
}

AudioMixer* AudioMixer::Find(std::string_view name) {
    EnsureLoaded();
    auto& m = M();
    auto it = m.byName.find(std::string(name));
    if (it != m.byName.end()) return it->second;
    Log::Error("Audio mixer \"" + std::string(name) + "\" is not in audio/mixers.json");
    return nullptr;
}

bool AudioMixer::LoadMixers(std::string_view text, std::string_view sourceView) {
    std::string source(sourceView);
    auto doc = ParseJson(text, source);
    if (!doc) return false;
    auto mixers = doc->is_object() ? doc->find("mixers") : doc->end();
    if (mixers == doc->end() || !mixers->is_object()) {
        Log::Error(source + ": \"mixers\" must be an object of mixers by name");
        return false;
    }
    for (auto it = mixers->begin(); it != mixers->end(); ++it) {
        const std::string where = source + ": mixer \"" + it.key() + "\"";
        const auto& entry = it.value();
        std::vector<std::string> groups;
        std::vector<SnapshotDef> snapshots;
        // Once ok turns false, the later steps and loops are skipped through their conditions, and
        // the entry is rejected as a whole. One volume that is no number therefore drops the
        // entire mixer, while the other mixers in the list still load.
        bool ok = entry.is_object();
        // Both keys are optional: a missing "groups" gives a mixer without groups, and missing
        // "snapshots" gives the default one from Create.
        auto g = ok ? entry.find("groups") : entry.end();
        if (ok && g != entry.end()) {
            ok = g->is_array() && std::all_of(g->begin(), g->end(), [](auto& n) { return n.is_string(); });
            if (ok)
                for (auto& n : *g) groups.push_back(n.template get<std::string>());
        }
        auto s = ok ? entry.find("snapshots") : entry.end();
        if (ok && s != entry.end()) {
            ok = s->is_object();
            for (auto snap = ok ? s->begin() : s->end(); ok && snap != s->end(); ++snap) {
                SnapshotDef def{snap.key(), {}};
                ok = snap.value().is_object();
                for (auto v = ok ? snap.value().begin() : snap.value().end(); ok && v != snap.value().end(); ++v) {
                    auto volume = JsonFloat(v.value());
                    ok = volume.has_value();
                    if (ok) def.volumes.emplace_back(v.key(), *volume);
                }
                if (ok) snapshots.push_back(std::move(def));
            }
        }
        if (!ok) {
            Log::Error(where + ": needs \"groups\" (a list of names) and \"snapshots\" (dB per group by snapshot)");
            continue;
        }
        Create(it.key(), std::move(groups), std::move(snapshots));
    }
    return true;
}

// Works on each mixer ever made, including those whose name was since taken over, because pointers
// to them may still be in use.
void AudioMixer::Reset() {
    auto& m = M();
    for (auto& mixer : m.all) {
        std::fill(mixer->weights_.begin(), mixer->weights_.end(), 0.f);
        mixer->weights_[0] = 1;
        // Equal times end a running transition, so the old start and target weights are not read
        // again.
        mixer->elapsed_ = mixer->duration_ = 0;
    }
    m.byName.clear();
    m.loadedFrom.clear();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (auto& s : snapshots_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// The target is built in a local list and handed over only after all checks, so a rejected call
// leaves the current weights and any running transition as they were. Null snapshots are skipped
// along with their weight.
void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
    if (snapshots.size() != weights.size()) {
        Log::Error("Audio mixer \"" + name_ + "\": " + std::to_string(snapshots.size()) + " snapshots but " +
                   std::to_string(weights.size()) + " weights");
        return;
    }
    std::vector<float> target(snapshots_.size(), 0.f);
    float sum = 0;
    for (size_t i = 0; i < snapshots.size(); ++i) {
        AudioMixerSnapshot* s = snapshots[i];
        if (!s) continue;
        if (s->audioMixer() != this) {
            Log::Error("Audio mixer \"" + name_ + "\": snapshot \"" + s->name() + "\" belongs to another mixer");
            return;
        }
        // Negative and non-finite weights count as 0, so they can neither pull the sum down nor
        // spread NaN into the blend.
        float w = std::isfinite(weights[i]) ? std::max(0.f, weights[i]) : 0.f;
        // Weights are added, so a snapshot listed twice gets the sum of both.
        for (size_t k = 0; k < snapshots_.size(); ++k)
            if (snapshots_[k].get() == s) target[k] += w;
        sum += w;
    }
    // Also reached with empty lists or only null snapshots, and it keeps the division below from
    // dividing by zero.
    if (sum <= 0) {
        Log::Error("Audio mixer \"" + name_ + "\": a snapshot transition needs a positive weight");
        return;
    }
    // Weights 1 and 3 become 0.25 and 0.75.
    for (float& w : target) w /= sum;
    StartTransition(std::move(target), seconds);
}

void AudioMixer::StartTransition(std::vector<float> target, float seconds) {
    // Starts from the weights as they are now, so a transition that interrupts another goes on
    // from the blend reached so far without a jump.
    from_ = weights_;
    to_ = std::move(target);
    elapsed_ = 0;
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // With both times at 0 the mixer does not count as in transition, so Advance leaves these
    // weights alone.
    if (duration_ == 0) {
        weights_ = to_;
        return;
    }
    audio_detail::Track(this);
}

void AudioMixer::Advance(float seconds) {
    // Also guards the division below: elapsed below duration means the duration is above 0 here.
    if (!inTransition()) return;
    // The cap keeps a long step from overshooting. With a duration of 2 and 1.5 elapsed, a step of
    // 1 gives 2, so t is 1 and the transition ends.
    elapsed_ = std::min(duration_, elapsed_ + seconds);
    float t = elapsed_ / duration_;
    for (size_t i = 0; i < weights_.size(); ++i) weights_[i] = from_[i] + (to_[i] - from_[i]) * t;
}

float AudioMixer::SnapshotWeight(const AudioMixerSnapshot* snapshot) const {
    for (size_t i = 0; i < snapshots_.size(); ++i)
        if (snapshots_[i].get() == snapshot) return weights_[i];
    return 0;
}

// The blend is linear in dB, not in amplitude. With weight 0.75 on a snapshot at 0 dB and 0.25 on
// one at -20 dB, the group is at -5 dB.
float AudioMixer::GroupVolume(const AudioMixerGroup* group) const {
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g].get() != group) continue;
        float db = 0;
        for (size_t s = 0; s < snapshots_.size(); ++s) db += weights_[s] * snapshots_[s]->volumes_[g];
        return db;
    }
    // A null group or one of another mixer gets 0 dB, which changes nothing in the caller's gain.
    return 0;
}

bool ReadFieldValue(const nlohmann::ordered_json& j, AudioMixer*& mixer) {
    if (j.is_null()) {
        mixer = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    mixer = AudioMixer::Find(j.get<std::string>());
    return true;
}

bool ReadFieldValue(const nlohmann::ordered_json& j, AudioMixerGroup*& group) {
    // Cleared first, so a bad path, an unknown mixer or an unknown group all leave null and not
    // the earlier value.
    group = nullptr;
    if (j.is_null()) return true;
    AudioMixer* mixer = nullptr;
    std::string name;
    if (!SplitPath(j, mixer, name)) return false;
    if (mixer && !(group = mixer->FindGroup(name)))
        Log::Error("Audio mixer \"" + mixer->name() + "\" has no group \"" + name + "\"");
    return true;
}

bool ReadFieldValue(const nlohmann::ordered_json& j, AudioMixerSnapshot*& snapshot) {
    snapshot = nullptr;
    if (j.is_null()) return true;
    AudioMixer* mixer = nullptr;
    std::string name;
    if (!SplitPath(j, mixer, name)) return false;
    if (mixer && !(snapshot = mixer->FindSnapshot(name)))
        Log::Error("Audio mixer \"" + mixer->name() + "\" has no snapshot \"" + name + "\"");
    return true;
}

nlohmann::ordered_json WriteFieldValue(AudioMixer* const& mixer) {
    if (!mixer) return nullptr;
    return mixer->name();
}

nlohmann::ordered_json WriteFieldValue(AudioMixerGroup* const& group) {
    if (!group) return nullptr;
    // Reads back to the same group as long as the mixer's name holds no slash, since reading
    // splits at the first one.
    return group->audioMixer()->name() + "/" + group->name();
}

nlohmann::ordered_json WriteFieldValue(AudioMixerSnapshot* const& snapshot) {
    if (!snapshot) return nullptr;
    return snapshot->audioMixer()->name() + "/" + snapshot->name();
}

}  // namespace engine
