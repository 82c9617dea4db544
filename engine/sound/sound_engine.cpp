/*
 * Turns posts, parameters, switches, states, bank loads, stops and mutes into SoundCalls, which
 * Record stamps with the frame and hands to the backend and then to the output. One SoundState
 * behind S() holds the posted events, the values set on objects, the banks and the music
 * descriptions. A post adds a PlayingEvent to a list and to an id index; stops, cancels and
 * unregistering only set flags on it or queue its end. RunCallbacks, hooked into the music
 * callback phase on first use, delivers what was queued, advances the events by the time since
 * their start and then removes the finished ones.
 */
#include "engine/sound/sound_engine.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/string_hash.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"
#include "engine/object/game_object.h"
#include "engine/sound/playing_event.h"

namespace engine {
namespace {

// Music points one event may deliver in one frame; more means a huge time step.
constexpr std::size_t kCallbackBudget = 4096;

// StringHash with std::equal_to<> lets find take a string_view as it is, so looking up a parameter
// or state builds no temporary std::string.
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// The values set on one object. The global object has one too, SoundState::global, whose `object`
// stays unset; for the others RunCallbacks tests that reference and drops the entry once the
// object is destroyed.
struct SoundObject {
    Ref<GameObject> object;
    StringMap<float> parameters;
    StringMap<std::string> switches;
};

// A callback waiting for the next callback phase. It names its event by id and not by pointer,
// because the event may have finished and been recycled before delivery; an id no longer in the
// index is skipped.
struct Pending {
    PlayingId id;
    SoundCallbackType type;
    std::string cue;
};

struct SoundState {
    std::unique_ptr<SoundBackend> backend = std::make_unique<SoundRecorder>();
    // The same object as `backend`, seen as a recorder and not owned; null while another kind of
    // backend is set. The constructor and SetBackend keep the two in step.
    SoundRecorder* recorder = nullptr;
    std::unique_ptr<SoundOutput> output;
    std::ostream* stream = nullptr;
    bool keepLog = true;  // the recorder keeps its calls for a reader
    bool hooked = false;

    PlayingId nextId = 1;
    std::vector<std::unique_ptr<PlayingEvent>> playing;
    using ById = std::unordered_map<PlayingId, PlayingEvent*>;
    // Points at events owned by `playing`. They are heap objects, so an entry stays good while the
    // vector grows or is compacted, but it must leave the index when its event leaves the list.
    ById byId;
    // Finished events and their index nodes wait here to be reused, so that steady posting
    // (footsteps) does not allocate.
    std::vector<std::unique_ptr<PlayingEvent>> spareEvents;
    std::vector<ById::node_type> spareNodes;
    // The call being built by a post; its strings keep their storage between posts.
    SoundCall postCall;
    bool postCallInUse = false;
    // Two lists that swap roles: RunCallbacks walks `delivering` while handlers append to
    // `pending`, so what a handler queues waits for the next frame and does not grow the vector
    // being walked.
    std::vector<Pending> pending, delivering;

    std::unordered_map<int, SoundObject> objects;
    SoundObject global;
    StringMap<std::string> states;
    std::unordered_set<std::string> banks;
    bool muted = false;

    bool musicLoaded = false;
    MusicLibrary music;
    std::unordered_set<std::string> undescribedWarned;
    // Parameters are set every frame by many components: one record, its strings reused.
    SoundCall parameterCall;

    SoundState() { recorder = static_cast<SoundRecorder*>(backend.get()); }
};

SoundState& S() {
    static SoundState s;
    return s;
}

void RunCallbacks();

void Ensure() {
    auto& s = S();
    if (s.hooked) return;
    // Reset leaves this flag alone, so the hooks are added once however often the engine is reset.
    s.hooked = true;
    Engine::AddHook(Phase::MusicCallbacks, "sound", [] { RunCallbacks(); });
    Engine::AddResetHook("sound", [] { SoundEngine::Reset(); });
}

// The call is mutable so that the frame can be stamped on it. A destroyed object reaches the
// output as null while call.objectId keeps its id; SoundPlayer tells it from the global object by
// that pair, since global calls carry id 0.
void Record(SoundCall& call, GameObject* object = nullptr) {
    call.frame = Time::frameCount();
    S().backend->OnCall(call);
    if (S().output) S().output->OnCall(call, object && !object->IsDestroyed() ? object : nullptr);
}

void FillObject(SoundCall& call, GameObject* object) {
    if (!object) return;
    call.objectId = object->GetInstanceID();
    call.objectName.assign(object->name());
}

// The object's sound state, registering it on first use; null for a destroyed object.
SoundObject* ObjectState(GameObject* object) {
    // Callers record their call whatever comes back; null only tells them to store nothing.
    // try_emplace leaves an existing entry as it is, so registering twice loses no values.
    auto& s = S();
    if (!object) return &s.global;
    if (object->IsDestroyed()) return nullptr;
    auto [it, added] = s.objects.try_emplace(object->GetInstanceID());
    if (added) it->second.object = object;
    return &it->second;
}

void EnsureMusicLoaded() {
    auto& s = S();
    if (s.musicLoaded) return;
    // Set before the file is tried, so a missing or unreadable file costs one attempt and not one
    // for each post. Reset clears it.
    s.musicLoaded = true;
    std::string path = Application::dataPath() + "/sound/music.json";
    if (!Files::Exists(path)) return;
    auto text = Files::ReadAllText(path);
    if (!text) return;
    if (auto library = ParseMusicDescriptions(*text, path)) s.music = std::move(*library);
}

void RunCallbacks() {
    auto& s = S();
    // Injected callbacks and the ends of stopped events, queued before this phase.
    s.delivering.clear();
    s.delivering.swap(s.pending);
    for (auto& p : s.delivering) {
        auto it = s.byId.find(p.id);
        if (it == s.byId.end()) continue;
        PlayingEvent& e = *it->second;
        // An event can have two ends queued, say an injected one and then a stop: the first
        // finishes it and this test drops the second, so they are not both delivered.
        if (e.finished) continue;
        if (e.objectGone()) {
            e.finished = true;
            continue;
        }
        // Comes before the `stopped` test because a stopped event still owes its handler this
        // callback. Other kinds are dropped below once it is stopped: inject a cue, then stop the
        // event in the same frame, and the end arrives without the cue.
        if (p.type == SoundCallbackType::EndOfEvent) {
            e.Deliver(p.type, nullptr, Time::timeAsDouble() - e.start);
            e.finished = true;
            continue;
        }
        if (e.stopped) continue;
        e.Deliver(p.type, nullptr, Time::timeAsDouble() - e.start, p.cue);
    }
    const SoundOutput* output = s.output.get();
    // Timed callbacks. Posts made by handlers here join the list and start next frame.
    const std::size_t count = s.playing.size();
    const double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < count && i < s.playing.size(); ++i) {
        // Refers to the heap object and not to the vector slot, so a handler that posts and makes
        // `playing` reallocate leaves it valid.
        PlayingEvent& e = *s.playing[i];
        if (e.finished || e.stopped) continue;
        if (e.objectGone()) {
            e.finished = true;  // the emitter went away: its sounds end unheard
            continue;
        }
        // An event without music timing that plays clips ends with its last voice.
        if (!e.music && !e.endless && output && output->Sounding(e.id)) continue;
        // Reached by events with a description, endless ones, those whose voices are done and,
        // when no output is set, those that would have played clips. The position is counted from
        // the post, not added up frame by frame.
        e.Advance(now - e.start, kCallbackBudget);
    }
    // Finished events go; the others keep their order.
    auto& list = s.playing;
    // Compacts in place: with events A, B, C and B finished, A stays, B goes to the spares, C
    // moves to slot 1 and the list shrinks to 2. It runs after the loops above, so no handler is
    // called while slots are moving.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->finished) {
            // extract takes the map node out without freeing it; Index later gives it a new key
            // and pointer.
            if (auto node = s.byId.extract(list[i]->id)) s.spareNodes.push_back(std::move(node));
            s.spareEvents.push_back(std::move(list[i]));
            continue;
        }
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
    // Forget objects that were destroyed.
    for (auto it = s.objects.begin(); it != s.objects.end();)
        it = it->second.object ? std::next(it) : s.objects.erase(it);
}

// A fresh event, from the spares when there are some (its name keeps its storage).
std::unique_ptr<PlayingEvent> NewPlayingEvent() {
    auto& spares = S().spareEvents;
    if (spares.empty()) return std::make_unique<PlayingEvent>();
    std::unique_ptr<PlayingEvent> e = std::move(spares.back());
    spares.pop_back();
    // The assignment below wipes what the last use left in the event, so the name is moved out
    // first and put back empty, with its capacity.
    std::string name = std::move(e->event);
    *e = PlayingEvent{};
    name.clear();
    e->event = std::move(name);
    return e;
}

void Index(PlayingId id, PlayingEvent* e) {
    auto& s = S();
    if (s.spareNodes.empty()) {
        s.byId[id] = e;
        return;
    }
    auto node = std::move(s.spareNodes.back());
    s.spareNodes.pop_back();
    node.key() = id;
    node.mapped() = e;
    s.byId.insert(std::move(node));
}

// Empties a call for reuse, keeping the storage of its strings.
void Blank(SoundCall& call) {
    std::string name = std::move(call.name), value = std::move(call.value), object = std::move(call.objectName);
    call = SoundCall{};
    name.clear();
    value.clear();
    object.clear();
    call.name = std::move(name);
    call.value = std::move(value);
    call.objectName = std::move(object);
}

void StopEvent(PlayingEvent& e) {
    // Keeps a second stop from queueing a second end. Once stopped, IsPlaying is false, but the
    // event stays listed until the callback phase delivers its end; a stop made by a handler
    // inside that phase waits for the next frame.
    if (e.stopped || e.finished) return;
    e.stopped = true;
    S().pending.push_back({e.id, SoundCallbackType::EndOfEvent, {}});
}

}  // namespace

PlayingId SoundEngine::PostEvent(std::string_view eventName, GameObject* object, std::uint32_t flags,
                                 SoundCallback callback, void* cookie) {
    Ensure();
    auto& s = S();
    // A post made from inside a post (a log subscriber) builds its own call.
    SoundCall ownCall;
    const bool reuse = !s.postCallInUse;
    SoundCall& call = reuse ? s.postCall : ownCall;
    if (reuse) Blank(call);
    // Frees the shared call on every way out, the failed post included. A nested post has `set`
    // false and leaves the flag to the outer post, which is still using the call.
    struct InUse {
        bool& flag;
        bool set;
        ~InUse() {
            if (set) flag = false;
        }
    } inUse{s.postCallInUse, reuse};
    s.postCallInUse = true;
    call.kind = SoundCallKind::Post;
    call.name.assign(eventName);
    call.flags = flags;
    FillObject(call, object);
    SoundObject* state = ObjectState(object);
    // A failed post gets no event but is still recorded, so the log shows it. The shared call was
    // filled above for that reason.
    if (eventName.empty() || !state) {
        Log::Warning(eventName.empty() ? std::string("Sound: an event without a name was not posted")
                                       : "Sound: event \"" + std::string(eventName) + "\" posted on a destroyed object");
        Record(call);
        return 0;
    }
    EnsureMusicLoaded();
    std::unique_ptr<PlayingEvent> e = NewPlayingEvent();
    e->id = s.nextId++;
    if (s.nextId == 0) s.nextId = 1;  // 0 stays "failed" even after wrapping
    e->event.assign(call.name);
    e->objectId = call.objectId;
    if (object) e->object = object;
    e->flags = flags;
    e->callback = std::move(callback);
    e->cookie = cookie;
    e->start = Time::timeAsDouble();
    // Shares ownership of the description, so this event keeps it even when LoadMusicDescriptions
    // replaces the library meanwhile.
    if (auto it = s.music.find(e->event); it != s.music.end()) e->music = it->second;
    constexpr std::uint32_t kMusicFlags =
        SoundCallbackType::MusicSyncAll | SoundCallbackType::MusicPlayStarted;
    if ((flags & kMusicFlags) && (!e->music || !e->music->isMusic())) {
        // Music of unknown length: it plays until stopped, and only injected callbacks come.
        e->endless = !e->music;
        if (s.undescribedWarned.insert(e->event).second)
            Log::Warning("Sound: event \"" + e->event +
                         "\" asks for music callbacks but sound/music.json does not describe its music");
    }
    call.playingId = e->id;
    // Copied first because the move below leaves `e` null. The event is listed and indexed before
    // Record, so a backend or output that asks about the id during the call finds it playing.
    PlayingId id = e->id;
    Index(id, e.get());
    s.playing.push_back(std::move(e));
    Record(call, object);
    return id;
}

bool SoundEngine::SetRTPCValue(std::string_view name, float value, GameObject* object, int rampMs, SoundCurve curve) {
    Ensure();
    // Not blanked as a post's call is: the fields a parameter uses are written below, and the
    // object fields are cleared by hand because FillObject does nothing for a null object.
    SoundCall& call = S().parameterCall;
    call.kind = SoundCallKind::Parameter;
    call.name.assign(name);
    call.number = value;
    call.rampMs = rampMs < 0 ? 0 : rampMs;
    call.curve = curve;
    call.objectId = 0;
    call.objectName.clear();
    FillObject(call, object);
    SoundObject* state = ObjectState(object);
    Record(call, object);
    if (!state || name.empty()) return false;
    // Stores the target at once, whatever the ramp: after setting 1.0 with rampMs 500,
    // GetRTPCValue gives 1.0 while SoundPlayer is still on its way there. A key string is built
    // only the first time a name is set.
    if (auto p = state->parameters.find(name); p != state->parameters.end()) p->second = value;
    else state->parameters.emplace(std::string(name), value);
    return true;
}

std::optional<float> SoundEngine::GetRTPCValue(std::string_view name, GameObject* object) {
    auto& s = S();
    // Looks the object up with find and not ObjectState, so reading a value does not register the
    // object.
    if (object) {
        auto it = s.objects.find(object->GetInstanceID());
        if (it != s.objects.end())
            if (auto p = it->second.parameters.find(name); p != it->second.parameters.end()) return p->second;
    }
    if (auto p = s.global.parameters.find(name); p != s.global.parameters.end()) return p->second;
    return std::nullopt;
}

bool SoundEngine::SetSwitch(std::string_view group, std::string_view state, GameObject* object) {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::Switch;
    call.name = std::string(group);
    call.value = std::string(state);
    FillObject(call, object);
    SoundObject* target = ObjectState(object);
    Record(call, object);
    if (!target || group.empty()) return false;
    target->switches[call.name] = call.value;
    return true;
}

std::optional<std::string> SoundEngine::GetSwitch(std::string_view group, GameObject* object) {
    auto& s = S();
    const SoundObject* target = &s.global;
    if (object) {
        auto it = s.objects.find(object->GetInstanceID());
        // There is no fall back to the global object here, unlike GetRTPCValue: a switch set
        // globally is not seen through an object without its own, and a switch container then
        // takes its fallback node.
        if (it == s.objects.end()) return std::nullopt;
        target = &it->second;
    }
    auto it = target->switches.find(group);
    if (it == target->switches.end()) return std::nullopt;
    return it->second;
}

bool SoundEngine::SetState(std::string_view group, std::string_view state) {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::State;
    call.name = std::string(group);
    call.value = std::string(state);
    Record(call);
    if (group.empty()) return false;
    // SoundPlayer keeps a map of its own, which a bank's SetState action also writes; a state set
    // by such an action does not show up in GetState.
    S().states[call.name] = call.value;
    return true;
}

std::optional<std::string> SoundEngine::GetState(std::string_view group) {
    auto& states = S().states;
    auto it = states.find(group);
    if (it == states.end()) return std::nullopt;
    return it->second;
}

bool SoundEngine::LoadBank(std::string_view name, bool decode) {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::LoadBank;
    call.name = std::string(name);
    call.decode = decode;
    // Bank names come from scene data and movie lists; only plain names reach the bank folder.
    call.ok = IsPlainFileName(name);
    if (!call.ok) Log::Error("Sound: bank name \"" + call.name + "\" is not a plain file name; not loaded");
    else S().banks.insert(call.name);
    bool ok = call.ok;
    Record(call);
    return ok;
}

bool SoundEngine::UnloadBank(std::string_view name) {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::UnloadBank;
    call.name = std::string(name);
    call.ok = S().banks.erase(call.name) > 0;
    bool ok = call.ok;
    Record(call);
    return ok;
}

bool SoundEngine::IsBankLoaded(std::string_view name) { return S().banks.count(std::string(name)) > 0; }

void SoundEngine::StopPlayingID(PlayingId id) {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::StopPlaying;
    call.playingId = id;
    Record(call);
    auto& s = S();
    // An id that is unknown or has already ended was recorded above all the same; here it queues
    // nothing.
    if (auto it = s.byId.find(id); it != s.byId.end()) StopEvent(*it->second);
}

void SoundEngine::StopAll(GameObject* object) {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::StopAll;
    call.allObjects = object == nullptr;
    FillObject(call, object);
    Record(call, object);
    int id = object ? object->GetInstanceID() : 0;
    // StopEvent flags and queues but removes nothing, so the list keeps its shape during this
    // walk.
    for (auto& e : S().playing)
        if (!object || e->objectId == id) StopEvent(*e);
}

void SoundEngine::MuteAll() {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::MuteAll;
    Record(call);
    S().muted = true;
}

void SoundEngine::UnmuteAll() {
    Ensure();
    SoundCall call;
    call.kind = SoundCallKind::UnmuteAll;
    Record(call);
    S().muted = false;
}

bool SoundEngine::muted() { return S().muted; }

void SoundEngine::RegisterGameObject(GameObject* object) {
    Ensure();
    if (object) ObjectState(object);
}

void SoundEngine::UnregisterGameObject(GameObject* object) {
    if (!object) return;
    auto& s = S();
    int id = object->GetInstanceID();
    // The values go now, but the events are only flagged, because a handler may call this while
    // RunCallbacks walks the list; it removes them at its end. As they skip StopEvent, no end
    // callback is queued for them.
    s.objects.erase(id);
    for (auto& e : s.playing)
        if (e->objectId == id) e->finished = true;
}

bool SoundEngine::IsRegistered(const GameObject* object) {
    if (!object) return true;  // the global object always is
    auto it = S().objects.find(object->GetInstanceID());
    return it != S().objects.end() && it->second.object;
}

void SoundEngine::CancelEventCallback(PlayingId id) {
    auto& s = S();
    // Flagged, not cleared: the handler may be the one running now.
    if (auto it = s.byId.find(id); it != s.byId.end()) it->second->cancelled = true;
}

void SoundEngine::CancelEventCallbackCookie(void* cookie) {
    // A null cookie matches every event that was posted without one.
    for (auto& e : S().playing)
        if (e->cookie == cookie) e->cancelled = true;
}

bool SoundEngine::IsPlaying(PlayingId id) {
    auto& s = S();
    auto it = s.byId.find(id);
    // Stopped and finished events stay in the index until the callback phase removes them, so
    // being found is not enough. playingCount applies the same three tests, and the two must
    // agree.
    return it != s.byId.end() && !it->second->stopped && !it->second->finished && !it->second->objectGone();
}

std::size_t SoundEngine::playingCount() {
    std::size_t n = 0;
    for (auto& e : S().playing) n += !e->stopped && !e->finished && !e->objectGone();
    return n;
}

bool SoundEngine::InjectCallback(PlayingId id, SoundCallbackType type, std::string_view userCueName) {
    Ensure();
    if (!IsPlaying(id)) return false;
    // The cue is copied because delivery comes later, when the caller's view may no longer be
    // valid.
    S().pending.push_back({id, type, std::string(userCueName)});
    return true;
}

bool SoundEngine::LoadMusicDescriptions(std::string_view text, std::string_view source) {
    auto library = ParseMusicDescriptions(text, source);
    auto& s = S();
    // Set even when the text does not parse, so a later post will not read the file in its place.
    // A failed load leaves the previous library as it was.
    s.musicLoaded = true;
    if (!library) return false;
    s.music = std::move(*library);
    return true;
}

std::shared_ptr<const MusicDescription> SoundEngine::FindMusic(std::string_view eventName) {
    EnsureMusicLoaded();
    auto& music = S().music;
    auto it = music.find(std::string(eventName));
    return it == music.end() ? nullptr : it->second;
}

void SoundEngine::SetBackend(std::unique_ptr<SoundBackend> backend) {
    auto& s = S();
    if (!backend) backend = std::make_unique<SoundRecorder>();
    s.backend = std::move(backend);
    // A new recorder knows nothing of the earlier SetLogStream and KeepLog calls, so both settings
    // are carried over to it below.
    s.recorder = dynamic_cast<SoundRecorder*>(s.backend.get());
    if (s.recorder) {
        s.recorder->SetStream(s.stream);
        if (!s.keepLog) s.recorder->SetCapacity(0);
    }
}

void SoundEngine::KeepLog(bool keep) {
    auto& s = S();
    // Remembered under any backend, so a recorder that is set later follows it.
    s.keepLog = keep;
    if (s.recorder) s.recorder->SetCapacity(keep ? SoundRecorder::kDefaultCapacity : 0);
}

void SoundEngine::SetOutput(std::unique_ptr<SoundOutput> output) { S().output = std::move(output); }
SoundOutput* SoundEngine::output() { return S().output.get(); }

SoundBackend& SoundEngine::backend() { return *S().backend; }
SoundRecorder* SoundEngine::recorder() { return S().recorder; }

std::vector<std::string> SoundEngine::LogLines() {
    auto* r = S().recorder;
    return r ? r->Lines() : std::vector<std::string>{};
}

void SoundEngine::SetLogStream(std::ostream* out) {
    auto& s = S();
    s.stream = out;
    if (s.recorder) s.recorder->SetStream(out);
}

void SoundEngine::PrintLog(std::ostream& out) {
    if (auto* r = S().recorder) r->Print(out);
}

void SoundEngine::Reset() {
    // What was configured stays: the backend, the output, the log stream, keepLog and the hooks.
    // Ids start at 1 again, so an id held from before the reset may name a new event.
    auto& s = S();
    s.backend->Reset();
    if (s.output) s.output->Reset();
    s.nextId = 1;
    s.byId.clear();
    s.playing.clear();
    s.spareEvents.clear();
    s.spareNodes.clear();
    s.pending.clear();
    s.delivering.clear();
    s.objects.clear();
    s.global = {};
    s.states.clear();
    s.banks.clear();
    s.muted = false;
    s.musicLoaded = false;
    s.music.clear();
    s.undescribedWarned.clear();
}

}  // namespace engine
