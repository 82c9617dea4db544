/*
 * Drives the lines of a track: at a given time each line either samples its position curves or
 * picks a current and a next key and lets the current one act on the target. A line remembers the
 * index of its last current key, so that a newly current key can be told from one already running;
 * adding or removing a key resets that memory. Keys and curves point back to their line and lines
 * to their track by raw pointers, so InitReferences must run whenever the lists were loaded,
 * copied or rebuilt.
 */
#include "game/actions/cutscene/cutscene_track.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "game/actions/child_state_actions.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/characters/character_controler.h"

namespace tavlin {

// --- End state ------------------------------------------------------------------------------

void EndStateParams::ApplyParams(engine::GameObject* target) const {
    if (!target) return;
    // The character check comes first and returns, so an object that also carries a TripCamera
    // gets only the exit state.
    if (CharacterControler* child = target->GetComponent<CharacterControler>()) {
        GA_Player_Set_State::SetStateToControler(child, exitState, nullptr);
        return;
    }
    if (TripCamera* rig = target->GetComponent<TripCamera>()) {
        if (Pelvorn* follow = rig->camera2D.get()) follow->SetEnabled(true);
        rig->SetEnabled(true);
    }
}

// --- Subtrack -------------------------------------------------------------------------------

Subtrack::Subtrack(Track* parent, KeyType type) : parentTrack(parent), subtrackType(type) {
    // Only a move line owns curves. They keep this line's address, which goes stale if the line is
    // later copied or moved, until InitReferences sets it again.
    if (type == KeyType::Move) {
        curves = std::make_shared<SerializableCurves>();
        curves->subtrack = this;
    }
}

// The copied keys still point to the source line until the new owner runs InitReferences, and
// previousKey starts at -1 because nothing was evaluated on the copy yet.
Subtrack::Subtrack(const Subtrack& o)
    : curves(o.curves ? std::make_shared<SerializableCurves>(*o.curves) : nullptr),
      useCurves(o.useCurves),
      keys(o.keys),
      serializedKeys(o.serializedKeys),
      serializedTypes(o.serializedTypes),
      previousKey(-1),
      parentTrack(nullptr),
      subtrackType(o.subtrackType) {}

Subtrack& Subtrack::operator=(const Subtrack& o) {
    // The full copy is made before anything here changes, so a copy that throws leaves this line
    // as it was. The assigned line has no parentTrack afterwards.
    if (this != &o) *this = Subtrack(o);
    return *this;
}

float Subtrack::GetTimeOfLastKey() const {
    float last = 0;
    bool any = false;
    for (const Key& k : keys) {
        // The latest end wins, not the last start: keys 0 to 5 and 3 to 4 give 5. The flag lets
        // the first key count even if its end is negative; an empty line gives 0.
        if (!any || k.endTime > last) last = k.endTime;
        any = true;
    }
    return last;
}

bool Subtrack::AddKey(float time) {
    // Both ends of a key count as covered, so a key from 2 to 4 also blocks 4.
    if (GetKeyAtTime(time)) return false;
    switch (subtrackType) {
    case KeyType::Move:
        // A move line gets keyframes in its curves but no Key, hence false even when keyframes
        // were made.
        if (curves) curves->CreateKeys(time);
        return false;
    case KeyType::Anim:
    case KeyType::ChatBubble:
    case KeyType::Audio: {
        Key key = KeyFactory::Create(subtrackType);
        keys.push_back(std::move(key));
        previousKey = -1;  // indices held across the change mean nothing now
        // Init runs on the stored element, not on the local key that was moved from. Start and end
        // are equal here, and the ranged kinds then stretch themselves: a key added at 3 ends at
        // 5.
        keys.back().Init(nullptr, this, time, time);
        return true;
    }
    case KeyType::Event:
    case KeyType::Cam: return false;
    }
    return false;
}

Key* Subtrack::GetKeyAtTime(float time) {
    for (Key& k : keys)
        if (k.startTime <= time && time <= k.endTime) return &k;
    return nullptr;
}

void Subtrack::MoveKey(float keyTime, float startTime) {
    if (subtrackType == KeyType::Move) {
        // Curves need a keyframe at exactly keyTime, while the other kinds accept any time the key
        // covers.
        if (curves) curves->TryMoveKeys(keyTime, startTime);
        return;
    }
    if (Key* k = GetKeyAtTime(keyTime)) k->startTime = startTime;
}

void Subtrack::ScaleKey(float keyTime, float startTime, float endTime) {
    if (Key* k = GetKeyAtTime(keyTime)) k->MoveToTime(startTime, endTime);
}

// The end time plays no part: with keys 0 to 2 and 5 to 7, the first is still current at 3.
// Providers that care about the end test it themselves.
Key* Subtrack::GetCurrentKey(float t) {
    Key* best = nullptr;
    for (Key& k : keys)
        if (k.startTime <= t && (!best || k.startTime >= best->startTime)) best = &k;
    return best;
}

// A key starting exactly at t is both current and next, and ties are settled the same way in both
// searches, so providers can test current == next. After the last start there is no next key.
Key* Subtrack::GetNextKey(float t) {
    Key* best = nullptr;
    for (Key& k : keys)
        if (k.startTime >= t && (!best || k.startTime <= best->startTime)) best = &k;
    return best;
}

void Subtrack::Evaluate(engine::GameObject* target, float t) {
    if (useCurves) {
        // A line set to curves but without any does nothing; it does not fall back to its keys.
        if (curves) EvaluateWithCurves(*curves, target, t);
        return;
    }
    EvaluateWithKeys(target, t);
}

void Subtrack::EvaluateWithKeys(engine::GameObject* target, float t) {
    Key* current = GetCurrentKey(t);
    Key* next = GetNextKey(t);
    // An index is kept instead of a pointer because the vector may move its keys; the range check
    // covers a list that became shorter.
    Key* active = previousKey >= 0 && previousKey < static_cast<int>(keys.size())
                      ? &keys[static_cast<size_t>(previousKey)]
                      : nullptr;
    if (current) current->Evaluate(current, next, active, target, t);
    // Stored after the evaluation, so the provider still sees the former key as active. Going back
    // before the first key stores -1, and that key activates again when it is next reached.
    previousKey = current ? static_cast<int>(current - keys.data()) : -1;
}

std::optional<Key> Subtrack::JsonToKey(const std::string& data, const std::string& type) {
    if (type != "Key") {
        engine::Log::Error("A cutscene key of type \"" + type + "\" is not a key; skipped");
        return std::nullopt;
    }
    // With exceptions switched off, bad text comes back as a discarded value, which is tested
    // below.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(data, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("A cutscene key's text is not a JSON object; skipped");
        return std::nullopt;
    }
    // The key has no provider and no line yet; InitReferences supplies both once it is in a list.
    Key key;
    engine::FieldReader reader(j, std::string("cutscene key"), nullptr);
    key.Fields(reader);
    reader.ReportUnknown();
    return key;
}

void Subtrack::KeyToJson(const Key& key, std::string& typeName, std::string& data) {
    typeName = "Key";
    engine::FieldWriter writer;
    // Fields serves reading and writing alike and so takes a non-const key; the cast lets a const
    // key be written.
    const_cast<Key&>(key).Fields(writer);
    data = writer.result().dump();
}

Key* Subtrack::FirstKeyStartingAt(float time) {
    for (Key& k : keys)
        if (k.startTime == time) return &k;
    return nullptr;
}

void Subtrack::RemoveKeyObject(const Key* key) {
    // The match is by address, so the key must be an element of this list and not a copy. After
    // the erase, pointers to it and to later keys are no longer valid.
    for (size_t i = 0; i < keys.size(); ++i)
        if (&keys[i] == key) {
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            previousKey = -1;
            return;
        }
}

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<SerializableCurves>& curves) {
    if (j.is_null()) {
        curves.reset();
        return true;
    }
    if (!j.is_object()) return false;
    // The set is read aside and handed over at the end, so a value of the wrong kind leaves the
    // caller's curves alone. Its link to the line is still to be set.
    auto set = std::make_shared<SerializableCurves>();
    engine::FieldReader reader(j, std::string("curve set"), nullptr);
    set->Fields(reader);
    reader.ReportUnknown();
    curves = std::move(set);
    return true;
}

nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<SerializableCurves>& curves) {
    if (!curves) return nullptr;
    engine::FieldWriter writer;
    curves->Fields(writer);
    return writer.result();
}

// --- Track ----------------------------------------------------------------------------------

bool Track::PrepareForTarget(engine::GameObject* newTarget) {
    if (!newTarget) return false;
    std::vector<KeyType> lines;
    Type type = Type::None;
    // The component test precedes the camera test, so a character with a camera among its children
    // is laid out as a character.
    if (newTarget->GetComponentInChildren<CutsceneComponent>()) {
        type = Type::Character;
        lines = {KeyType::Anim, KeyType::Move, KeyType::Event, KeyType::Audio, KeyType::ChatBubble};
    } else if (newTarget->GetComponentInChildren<engine::Camera>()) {
        type = Type::Camera;
        lines = {KeyType::Cam, KeyType::Move, KeyType::Event};
    } else {
        return false;
    }
    targetType = type;
    // All former lines go, with their keys and curves; a refused target returned earlier and lost
    // nothing.
    subtracks.clear();
    subtracks.reserve(lines.size());
    for (KeyType k : lines) subtracks.emplace_back(this, k);
    InitReferences();
    target = newTarget;
    return true;
}

Key* Track::CreateKey(int line, float time) {
    if (line >= 0 && line < static_cast<int>(subtracks.size())) subtracks[static_cast<size_t>(line)].AddKey(time);
    return nullptr;
}

void Track::RemoveKey(const Key& key) {
    if (key.line < 0 || key.line >= static_cast<int>(subtracks.size())) {
        engine::Log::Error("A cutscene key names line " + std::to_string(key.line) + ", which its track (" +
                           std::to_string(subtracks.size()) + " lines) does not have; skipped");
        return;
    }
    // The argument usually lives in the list being changed, so listeners are given this copy.
    const Key removed = key;  // the list entry goes away below
    Subtrack& sub = subtracks[static_cast<size_t>(key.line)];
    sub.RemoveKeyObject(&key);
    if (sub.useCurves && sub.curves) sub.curves->RemoveKeys(removed.startTime);
    OnKeysChange(SerializableCurves::KeyChange::Removed, removed);
}

void Track::EvaluateKeys(float t) {
    engine::GameObject* g = target.get();
    for (Subtrack& s : subtracks) s.Evaluate(g, t);
}

void Track::InitReferences() {
    for (Subtrack& s : subtracks) {
        s.parentTrack = this;
        if (s.curves) s.curves->subtrack = &s;
        // Keys that already have a provider keep it; loaded ones get theirs from their type here.
        for (Key& k : s.keys) {
            k.subtrack = &s;
            k.Construct();
        }
    }
}

}  // namespace tavlin
