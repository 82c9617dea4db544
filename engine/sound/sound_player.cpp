/*
 * Plays the front's calls as mixer voices, following events described in JSON banks. OnCall takes
 * each call as it is recorded: a post finds its event in the index and runs the bank's actions,
 * where a Play action picks a clip and starts a Voice, while parameters, states and pauses change
 * what the voices depend on. Update, run as a pre-mix step, recomputes gain, pan and pitch of the
 * live voices and drops those that ended or lost their object. The index and the voices point into
 * the banks, so banks are shared and the index is rebuilt when their list changes.
 */
#include "engine/sound/sound_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_library.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"
#include "engine/object/transform.h"
#include "engine/sound/sound_engine.h"

namespace engine {
namespace {

// LoadBank starts at depth 0 and follows no includes from this depth on, so a chain holds at most
// nine banks, at depths 0 to 8.
constexpr int kPlayerMaxIncludeDepth = 8;
// A stop asked for by the game (not by a bank's action) fades this fast, so it never clicks.
constexpr float kPlayerStopFade = 0.01f;

// How far along a ramp is at t in [0, 1], by its curve: the log curves rise fast and settle,
// the exponential ones start slow, the S curves ease both ends.
double PlayerRampShape(SoundCurve curve, double t) {
    constexpr double kHalfPi = 1.5707963267948966;
    // Each curve gives 0 at t = 0 and 1 at t = 1. Halfway, Log1 gives 0.75 and Log3 0.9375, while
    // Exp1 gives 0.25 and Exp3 0.0625.
    switch (curve) {
        case SoundCurve::Log1: return 1 - (1 - t) * (1 - t);
        case SoundCurve::Log3: return 1 - std::pow(1 - t, 4);
        case SoundCurve::Exp1: return t * t;
        case SoundCurve::Exp3: return std::pow(t, 4);
        case SoundCurve::Sine: return std::sin(t * kHalfPi);
        case SoundCurve::SineRecip: return 1 - std::cos(t * kHalfPi);
        case SoundCurve::SCurve: return t * t * (3 - 2 * t);
        // Two sine pieces that meet at 0.5, quick at both ends and flat in the middle: t = 0.25
        // gives about 0.35, where SCurve gives about 0.16.
        case SoundCurve::InvSCurve: return t < 0.5 ? 0.5 * std::sin(t * 2 * kHalfPi) : 1 - 0.5 * std::sin((1 - t) * 2 * kHalfPi);
        case SoundCurve::Linear: break;
    }
    return t;
}

double PlayerRampValue(double now, double start, double seconds, float from, float to, SoundCurve curve) {
    // A ramp of zero seconds is at its target at once, and testing that first avoids dividing by
    // zero. From 0.2 to 1 over 0.5 s, a linear ramp read after 0.25 s gives 0.2 + 0.8 * 0.5 = 0.6.
    if (seconds <= 0 || now >= start + seconds) return to;
    return from + (to - from) * PlayerRampShape(curve, std::max(0.0, (now - start) / seconds));
}

}  // namespace

SoundPlayer::SoundPlayer(bool loadInit) : loadInit_(loadInit) {
    AudioOutput::Enable();
    AudioOutput::AddPreMixStep("sound_player", [this] { Update(); });
    voices_.reserve(VoiceMixer::kMaxVoices * 2);
    // Without loadInit the init bank counts as already tried, so OnCall does not load it.
    initTried_ = !loadInit_;
}

SoundPlayer::~SoundPlayer() {
    // The step captured `this`, so it is replaced by an empty one before the player goes away.
    AudioOutput::AddPreMixStep("sound_player", {});
    for (auto& v : voices_) AudioOutput::mixer().Stop(v.handle);
}

void SoundPlayer::Reset() {
    for (auto& v : voices_) AudioOutput::mixer().Stop(v.handle);
    voices_.clear();
    banks_.clear();
    events_.clear();
    parameters_.clear();
    states_.clear();
    sequenceNext_.clear();
    warned_.clear();
    // Starting from the same seed makes random containers repeat their picks after a reset. It
    // must not be zero, because the shifts and xors in Pick would then give zero forever.
    random_ = 0x9E3779B97F4A7C15ull;
    paused_ = false;
    initTried_ = !loadInit_;
    // A MuteAll before the reset would otherwise keep the gain at 0.
    AudioOutput::mixer().SetMasterGain(1);
}

void SoundPlayer::Reindex() {
    // The entries are raw pointers into the banks, so a change to banks_ must be followed by this
    // before the next post looks up an event.
    events_.clear();
    // A later bank's entry wins over an earlier one's.
    for (const auto& bank : banks_)
        for (const auto& [name, event] : bank->events) events_[name] = {bank.get(), &event};
}

bool SoundPlayer::LoadBankText(std::string_view name, std::string_view text) {
    auto bank = ParseSoundBank(text, name, std::string(name) + ".json");
    if (!bank) return false;
    // Done after parsing, so a text that does not parse leaves the old bank of this name in place.
    // The new one joins at the end of the list and wins over the others for shared event names.
    UnloadBank(std::string(name));
    banks_.push_back(std::make_shared<const SoundBank>(std::move(*bank)));
    Reindex();
    return true;
}

bool SoundPlayer::bankLoaded(std::string_view name) const {
    return std::any_of(banks_.begin(), banks_.end(), [&](const auto& b) { return b->name == name; });
}

bool SoundPlayer::LoadBank(const std::string& name, int depth) {
    if (bankLoaded(name)) return true;
    if (!IsPlainFileName(name)) return false;
    const std::string path = Application::dataPath() + "/sound/banks/" + name + ".json";
    if (!Files::Exists(path)) {
        if (warned_.insert("bank:" + name).second)
            Log::Warning("Sound: bank \"" + name + "\" has no file " + path + "; its events stay silent");
        return false;
    }
    auto text = Files::ReadAllText(path);
    if (!text) return false;
    auto bank = ParseSoundBank(*text, name, path);
    if (!bank) return false;
    auto shared = std::make_shared<const SoundBank>(std::move(*bank));
    // Listed before its includes are read, so banks that include each other find it loaded and
    // stop there. Includes loaded below land later in the list and win when both describe an event
    // of the same name.
    banks_.push_back(shared);
    for (const auto& include : shared->includes) {
        if (depth >= kPlayerMaxIncludeDepth) {
            Log::Error(path + ": banks include each other deeper than " + std::to_string(kPlayerMaxIncludeDepth));
            break;
        }
        // The result is ignored: an include that fails to load does not fail the bank that names
        // it.
        LoadBank(include, depth + 1);
    }
    Reindex();
    return true;
}

void SoundPlayer::UnloadBank(const std::string& name) {
    auto it = std::find_if(banks_.begin(), banks_.end(), [&](const auto& b) { return b->name == name; });
    if (it == banks_.end()) return;
    // Sequence positions are keyed by node address. After the bank is freed, a new one could be
    // given the same addresses and start in the middle of a sequence, so the keys are removed
    // here.
    for (const auto& [eventName, event] : (*it)->events)
        for (const auto& node : event.nodes) sequenceNext_.erase(&node);
    banks_.erase(it);  // playing voices keep their bank until they end
    Reindex();
}

float SoundPlayer::Parameter(const std::string& name, int objectId, bool& set) const {
    const double now = Time::unscaledTime();
    // The object's own value comes first, then the global one under id 0. `set` tells a parameter
    // that was never set from one whose value is 0.
    for (int id : {objectId, 0}) {
        auto obj = parameters_.find(id);
        if (obj == parameters_.end()) continue;
        auto p = obj->second.find(name);
        if (p == obj->second.end()) continue;
        set = true;
        const Ramp& r = p->second;
        return static_cast<float>(PlayerRampValue(now, r.start, r.seconds, r.from, r.to, r.curve));
    }
    set = false;
    return 0;
}

void SoundPlayer::Compute(Voice& v) const {
    const BankEvent& e = *v.event;
    float gain = e.volume, pitch = e.pitch, pan = 0;
    // Factors multiply: a volume of 0.8 with a curve that gives 0.5 makes a gain of 0.4. A
    // parameter that was never set is skipped and does not count as 0.
    for (const auto& rtpc : e.rtpcs) {
        bool set = false;
        const float x = Parameter(rtpc.name, v.objectId, set);
        if (!set) continue;
        (rtpc.pitch ? pitch : gain) *= rtpc.curve.Evaluate(x);
    }
    for (const auto& rule : e.states) {
        auto it = states_.find(rule.group);
        if (it != states_.end() && it->second == rule.state) gain *= rule.volume;
    }
    // Distance is measured in x and y only. With maxDistance 10 and an object 3 right of and 4
    // above the listener, the distance is 5, so the gain is halved and the pan is 0.3. With no
    // maxDistance, object or listener, the gain is left alone and the pan stays 0.
    if (e.maxDistance > 0 && v.object) {
        if (const AudioListener* listener = AudioListener::current()) {
            const Vector3 ear = listener->gameObject()->transform()->position();
            const Vector3 at = v.object->transform()->position();
            const float dx = at.x - ear.x, dy = at.y - ear.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            gain *= std::max(0.f, 1.f - distance / e.maxDistance);
            pan = std::clamp(dx / e.maxDistance, -1.f, 1.f);
        }
    }
    v.gain = gain;
    v.pan = pan;
    v.pitch = pitch;
}

const BankClipNode* SoundPlayer::Pick(const BankEvent& e, int index, GameObject* object) {
    // Also ends the recursion for containers whose chosen child does not exist; Post skips a Play
    // action that gets null.
    if (index < 0 || static_cast<std::size_t>(index) >= e.nodes.size()) return nullptr;
    const BankClipNode& node = e.nodes[static_cast<std::size_t>(index)];
    switch (node.kind) {
        case BankClipNode::Kind::Clip: return &node;
        case BankClipNode::Kind::Random: {
            // Its own generator: what is heard must not move the game's random numbers.
            random_ ^= random_ << 13;
            random_ ^= random_ >> 7;
            random_ ^= random_ << 17;
            return Pick(e, node.children[random_ % node.children.size()], object);
        }
        case BankClipNode::Kind::Sequence: {
            // The position belongs to the node, so all objects posting the event share it: three
            // children play as 0, 1, 2, 0, whoever posts. It moves on even when the chosen child
            // yields no clip.
            std::size_t& next = sequenceNext_[&node];
            const int child = node.children[next % node.children.size()];
            next = (next + 1) % node.children.size();
            return Pick(e, child, object);
        }
        case BankClipNode::Kind::Switch: {
            auto value = SoundEngine::GetSwitch(node.switchGroup, object);
            for (const auto& [name, child] : node.cases)
                if (value && *value == name) return Pick(e, child, object);
            return Pick(e, node.fallback, object);
        }
    }
    return nullptr;
}

void SoundPlayer::StopVoices(const std::string& eventName, int objectId, float fade) {
    // Id 0 matches everywhere, so a Stop action posted on the global object stops the target event
    // on all objects, while one posted on an object stops it just there.
    for (auto& v : voices_)
        if (v.eventName == eventName && (objectId == 0 || v.objectId == objectId))
            AudioOutput::mixer().Stop(v.handle, fade);
}

void SoundPlayer::Post(const SoundCall& call, GameObject* object) {
    auto found = events_.find(call.name);
    if (found == events_.end()) return;
    const SoundBank* bankRaw = found->second.first;
    const BankEvent& e = *found->second.second;
    // The index has only a raw pointer, so the owning one is looked up here. Each voice keeps a
    // copy, which keeps `v.event` valid after the bank is unloaded.
    std::shared_ptr<const SoundBank> bank;
    for (const auto& b : banks_)
        if (b.get() == bankRaw) bank = b;
    VoiceMixer& mixer = AudioOutput::mixer();
    for (const BankAction& a : e.actions) {
        switch (a.kind) {
            case BankAction::Kind::Play: {
                const BankClipNode* node = Pick(e, a.node, object);
                if (!node) break;
                auto clip = ClipLibrary::Find(node->file);
                if (!clip) break;
                Voice v;
                v.id = call.playingId;
                v.objectId = call.objectId;
                if (object) v.object = object;
                v.bank = bank;
                v.event = &e;
                v.eventName = call.name;
                // Done before the start so that the voice begins with the gain, pan and pitch it
                // should have, not with values that wait for the next Update.
                Compute(v);
                bool dropped = false;
                v.handle = mixer.Start({clip, v.gain, v.pan, v.pitch, e.loop, paused_ && !e.ignorePause}, &dropped);
                if (dropped && warned_.insert("cap:" + call.name).second)
                    Log::Warning("Sound: more than " + std::to_string(VoiceMixer::kMaxVoices) +
                                 " voices; the quietest was dropped (event \"" + call.name + "\")");
                // A voice the mixer gave no handle is not tracked, so it does not hold back the
                // end of its event.
                if (v.handle) voices_.push_back(std::move(v));
                break;
            }
            case BankAction::Kind::Stop: StopVoices(a.target, call.objectId, a.fade); break;
            case BankAction::Kind::SetState: states_[a.target] = a.state; break;
            case BankAction::Kind::Pause:
                // Kept as well as applied, so that voices started during the pause begin paused
                // unless their event ignores it.
                paused_ = a.pause;
                for (auto& v : voices_)
                    if (!v.event->ignorePause) mixer.SetPaused(v.handle, paused_);
                break;
        }
    }
}

void SoundPlayer::OnCall(const SoundCall& call, GameObject* object) {
    if (!initTried_) {
        // The init bank is tried once, ahead of the first call of any kind, so that its events are
        // indexed before that call is handled.
        initTried_ = true;
        LoadBank(kInitBank, 0);
    }
    VoiceMixer& mixer = AudioOutput::mixer();
    switch (call.kind) {
        case SoundCallKind::Post:
            if (call.playingId != 0) Post(call, object);
            break;
        case SoundCallKind::Parameter: {
            // An id without an object means the object was destroyed; the front stores nothing for
            // it either.
            if (call.name.empty() || (call.objectId != 0 && !object)) break;
            bool set = false;
            // Read before the ramp is overwritten, so a new ramp starts from wherever the old one
            // has got to. If the object has no value of its own, this is the global one.
            const float now = Parameter(call.name, call.objectId, set);
            Ramp& r = parameters_[call.objectId][call.name];
            // Halfway through a linear ramp from 0 to 1, a new target of 0 starts from 0.5 and
            // does not jump. A parameter that was never set has nothing to start from and takes
            // the target at once.
            r.from = set && call.rampMs > 0 ? now : call.number;
            r.to = call.number;
            r.start = Time::unscaledTime();
            r.seconds = call.rampMs / 1000.0;
            r.curve = call.curve;
            break;
        }
        case SoundCallKind::State:
            if (!call.name.empty()) states_[call.name] = call.value;
            break;
        case SoundCallKind::LoadBank:
            if (call.ok) LoadBank(call.name, 0);
            break;
        case SoundCallKind::UnloadBank: UnloadBank(call.name); break;
        case SoundCallKind::StopPlaying:
            for (auto& v : voices_)
                if (v.id == call.playingId) mixer.Stop(v.handle, kPlayerStopFade);
            break;
        case SoundCallKind::StopAll:
            for (auto& v : voices_)
                if (call.allObjects || v.objectId == call.objectId) mixer.Stop(v.handle, kPlayerStopFade);
            break;
        // Only the master gain changes; voices are neither stopped nor paused, and new ones still
        // start.
        case SoundCallKind::MuteAll: mixer.SetMasterGain(0); break;
        case SoundCallKind::UnmuteAll: mixer.SetMasterGain(1); break;
        case SoundCallKind::Switch: break;  // read from the front when a switch container picks
    }
}

bool SoundPlayer::Sounding(PlayingId id) const {
    const VoiceMixer& mixer = AudioOutput::mixer();
    // Asks the mixer as well, because a voice that has ended stays in voices_ until the next
    // Update.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == id && mixer.IsPlaying(v.handle); });
}

void SoundPlayer::Update() {
    VoiceMixer& mixer = AudioOutput::mixer();
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        // Voices on the global object have id 0 and no object, so they must not count as gone.
        const bool gone = v.objectId != 0 && !v.object;
        if (gone) mixer.Stop(v.handle, kPlayerStopFade);  // its emitter went away
        if (gone || !mixer.IsPlaying(v.handle)) {
            // Fills the gap with the last voice: removing slot 1 of four moves slot 3 there and
            // leaves three. `i` does not advance, so the moved voice is handled next. The order of
            // voices_ therefore changes.
            if (i + 1 != voices_.size()) v = std::move(voices_.back());
            voices_.pop_back();
            continue;
        }
        Compute(v);
        mixer.SetGain(v.handle, v.gain);
        mixer.SetPan(v.handle, v.pan);
        mixer.SetPitch(v.handle, v.pitch);
        ++i;
    }
}

std::size_t SoundPlayer::voiceCount(PlayingId id) const {
    const VoiceMixer& mixer = AudioOutput::mixer();
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        // Id 0 counts the voices of all events.
        return (id == 0 || v.id == id) && mixer.IsPlaying(v.handle);
    }));
}

float SoundPlayer::voiceGain(PlayingId id) const {
    // An event may have several voices; this takes the first in the list, with the gain last
    // computed for it, and gives 0 when there is none.
    for (const auto& v : voices_)
        if (v.id == id) return v.gain;
    return 0;
}

float SoundPlayer::voicePan(PlayingId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return v.pan;
    return 0;
}

float SoundPlayer::voicePitch(PlayingId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return v.pitch;
    return 0;
}

}  // namespace engine
