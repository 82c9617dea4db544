/*
 * Holds the position curves of a move line and keeps them in step with each other and with the
 * line's keys. CheckCurves compares the curves with a snapshot, sorts the first difference into
 * created, removed, moved or changed value, repeats it where needed, tells the listeners and
 * renews the snapshot. RemoveKeys and RecordPositionKeys change the curves themselves and take a
 * new snapshot, so their work is not found again as a difference. Many steps address a key by one
 * index in all curves, so the curves need the same key times in the same order. Playback samples
 * the curves and moves the target.
 */
#include "game/actions/cutscene/serializable_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/actions/cutscene/cutscene_track.h"

namespace tavlin {

namespace {

const char* const kCurvesDefaultNames[] = {"xPosition", "yPosition", "zPosition"};

// Times are compared exactly, here and in the other lookups: a key that is off by a rounding error
// counts as another key.
bool CurvesHaveKeyAt(const engine::AnimationCurve& curve, float time) {
    for (const engine::Keyframe& k : curve.keys())
        if (k.time == time) return true;
    return false;
}

// Tangents and weights count too, so two keys with the same time and value can still differ.
bool CurvesSameFrame(const engine::Keyframe& a, const engine::Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent &&
           a.inWeight == b.inWeight && a.outWeight == b.outWeight && a.weightedMode == b.weightedMode;
}

void CurvesSkip(const std::string& what) { engine::Log::Error("SerializableCurves: " + what + "; step skipped"); }

}  // namespace

SerializableCurves::SerializableCurves() : myId(lastID++) {
    // A new set has three empty curves, with the name at the same index as its curve. Other code
    // still checks indices, because both lists can be replaced when a set is read.
    serializedCurves.resize(3);
    serializedNames.assign(std::begin(kCurvesDefaultNames), std::end(kCurvesDefaultNames));
}

const engine::AnimationCurve* SerializableCurves::Curve(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(serializedCurves.size())) return nullptr;
    return &serializedCurves[static_cast<size_t>(idx)];
}

engine::AnimationCurve* SerializableCurves::Curve(int idx) {
    // Reuses the const lookup; the cast only takes back the const added on this line.
    return const_cast<engine::AnimationCurve*>(static_cast<const SerializableCurves*>(this)->Curve(idx));
}

float SerializableCurves::ValueOf(int idx, float time) const {
    if (const engine::AnimationCurve* c = Curve(idx)) return c->Evaluate(time);
    // A missing curve does not stop playback: the value is 0 and the log names the set and the
    // curve.
    engine::Log::Error("SerializableCurves " + std::to_string(myId) + ": no curve " + std::to_string(idx) +
                       "; read as 0");
    return 0;
}

// Works by address: only a reference to an element of serializedCurves is found, while an equal
// copy gives -1. CompareTwoCurves depends on this to name the changed curve.
int SerializableCurves::IndexOf(const engine::AnimationCurve& curve) const {
    for (size_t i = 0; i < serializedCurves.size(); ++i)
        if (&serializedCurves[i] == &curve) return static_cast<int>(i);
    return -1;
}

bool SerializableCurves::HasCurves(int needed, const char* what) const {
    if (static_cast<int>(serializedCurves.size()) >= needed) return true;
    CurvesSkip(std::string(what) + " needs " + std::to_string(needed) + " curves, the set " + std::to_string(myId) +
               " has " + std::to_string(serializedCurves.size()));
    return false;
}

// --- Queries --------------------------------------------------------------------------------

int SerializableCurves::Count() const { return serializedCurves.empty() ? 0 : serializedCurves[0].length(); }

float SerializableCurves::GetTime(int idx) const {
    // NaN marks a missing key because 0 is a real key time. It compares unequal to everything,
    // itself included, so callers need an isnan test. The first curve stands for the times of the
    // whole set.
    if (idx < 0 || idx >= Count()) return std::numeric_limits<float>::quiet_NaN();
    return serializedCurves[0][idx].time;
}

float SerializableCurves::GetFloat(float time) const { return ValueOf(0, time); }

engine::Vector3 SerializableCurves::GetVector(float time) const {
    // A set of the float type has no vector to give; GetFloat reads its first curve instead.
    if (returnType == CurveTypes::FLOAT) return {};
    return {ValueOf(0, time), ValueOf(1, time), ValueOf(2, time)};
}

// The first curve decides which indices exist. With 3, 3 and 2 keys, index 2 gives x and y from
// their keys and z as 0, logged.
engine::Vector3 SerializableCurves::GetVectorAtIdx(int idx) const {
    if (idx < 0 || idx >= Count()) return {};
    float v[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        const engine::AnimationCurve* curve = Curve(c);
        if (curve && idx < curve->length())
            v[c] = (*curve)[idx].value;
        else
            CurvesSkip("no key " + std::to_string(idx) + " in curve " + std::to_string(c) + ", read as 0");
    }
    return {v[0], v[1], v[2]};
}

std::optional<AnimTouple> SerializableCurves::GetCurve(const std::string& name) const {
    // The first matching name wins, and its position in the name list is taken as the curve index.
    for (size_t i = 0; i < serializedNames.size(); ++i)
        if (serializedNames[i] == name) return GetCurve(static_cast<int>(i));
    return std::nullopt;
}

std::optional<AnimTouple> SerializableCurves::GetCurve(int idx) const {
    // An index past the names gives none silently, while a name without a curve is logged, because
    // the two lists are then out of step.
    if (idx < 0 || idx >= static_cast<int>(serializedNames.size())) return std::nullopt;
    const engine::AnimationCurve* c = Curve(idx);
    if (!c) {
        CurvesSkip("the name \"" + serializedNames[static_cast<size_t>(idx)] + "\" has no curve");
        return std::nullopt;
    }
    return AnimTouple{*c, serializedNames[static_cast<size_t>(idx)]};
}

bool SerializableCurves::GetKeyAtTime(int curveIdx, float time, engine::Keyframe& frame) const {
    int i = GetKeyIdxAtTime(curveIdx, time);
    if (i < 0) {
        // The caller's frame is overwritten on a miss as well, so no data from an earlier call
        // stays in it.
        frame = engine::Keyframe();
        frame.inWeight = frame.outWeight = 0;
        return false;
    }
    // An index was found, so the curve exists and needs no null check.
    frame = (*Curve(curveIdx))[i];
    return true;
}

int SerializableCurves::GetKeyIdxAtTime(int curveIdx, float time) const {
    const engine::AnimationCurve* c = Curve(curveIdx);
    if (!c) return -1;
    for (int i = 0; i < c->length(); ++i)
        if ((*c)[i].time == time) return i;
    return -1;
}

std::vector<engine::Keyframe> SerializableCurves::FlatFrames() const {
    std::vector<engine::Keyframe> all;
    for (const engine::AnimationCurve& c : serializedCurves) all.insert(all.end(), c.keys().begin(), c.keys().end());
    // The stable sort keeps curve order among equal times: three keys at time 1 come out as x, y,
    // z.
    std::stable_sort(all.begin(), all.end(),
                     [](const engine::Keyframe& a, const engine::Keyframe& b) { return a.time < b.time; });
    return all;
}

void SerializableCurves::Evaluate(engine::GameObject* target, float t) {
    // All three axes are written, z included, unlike a key-driven move, which keeps the target's
    // z.
    if (target) target->transform()->SetPosition(GetVector(t));
}

// --- Editing --------------------------------------------------------------------------------

bool SerializableCurves::CreateKeys(float time) {
    // The first curve alone decides whether the time is taken. This also ends the call that comes
    // back from AddKey through the track, since the key is already there by then.
    if (serializedCurves.empty() || CurvesHaveKeyAt(serializedCurves[0], time)) return false;
    const bool several = serializedCurves.size() >= 2;
    for (engine::AnimationCurve& c : serializedCurves)
        if (!CurvesHaveKeyAt(c, time)) c.AddKey(time, several ? c.Evaluate(time) : 0.f);
    return false;
}

bool SerializableCurves::RemoveKeys(float time) {
    if (!HasCurves(3, "removing keys")) return false;
    // All three curves are checked before the first removal, so a time missing in one of them
    // changes nothing.
    for (int c = 0; c < 3; ++c)
        if (GetKeyIdxAtTime(c, time) < 0) return false;
    // The index from the first curve is used for every curve, which relies on the key times being
    // in step.
    const int idx = GetKeyIdxAtTime(0, time);
    for (size_t c = 0; c < serializedCurves.size(); ++c) {
        if (idx < serializedCurves[c].length())
            serializedCurves[c].RemoveKey(idx);
        else
            CurvesSkip("curve " + std::to_string(c) + " has no key " + std::to_string(idx) + " to remove");
    }
    // Without a new snapshot the next CheckCurves would see the shorter curves and handle the
    // removal a second time.
    MakeSnapshot();
    return true;
}

void SerializableCurves::RecordPositionKeys(float time, engine::Vector3 position) {
    const float values[3] = {position.x, position.y, position.z};
    for (int c = 0; c < 3; ++c) {
        // A curve that already has a key at this time keeps its old value, even if the position
        // differs.
        if (engine::AnimationCurve* curve = Curve(c))
            curve->AddKey(time, values[c]);  // refused where the curve has a key at that time
        else
            CurvesSkip("no curve " + std::to_string(c) + " to record into");
    }
    // Takes the recorded keys as known, so that CheckCurves does not report them as created.
    MakeSnapshot();
    repaintCallback();
}

void SerializableCurves::TryMoveKeys(float startTime, float endTime) {
    for (size_t c = 0; c < serializedCurves.size(); ++c)
        if (int i = GetKeyIdxAtTime(static_cast<int>(c), startTime); i >= 0)
            Util::ChangeTimeAt(serializedCurves[c], i, endTime);
    repaintCallback();
}

bool SerializableCurves::ChangeValue(int idx, engine::Vector3 value) {
    if (idx < 0 || idx >= Count()) return false;
    const float values[3] = {value.x, value.y, value.z};
    for (int c = 0; c < 3; ++c) {
        engine::AnimationCurve* curve = Curve(c);
        // Curves are written in turn, so after a false result the earlier ones may already hold
        // the new value.
        if (!curve || !Util::ChangeValueAt(*curve, idx, values[c])) return false;
    }
    return true;
}

void SerializableCurves::SynchKeysTime(int gotoCurveIdx) {
    const engine::AnimationCurve* lead = Curve(gotoCurveIdx);
    if (!lead) return CurvesSkip("no curve " + std::to_string(gotoCurveIdx) + " to take the times from");
    // Only times are taken over. Lead times 0, 1, 2 turn another curve's 0, 1.5 into 0, 1, with
    // its values unchanged and the third time unused.
    const std::vector<engine::Keyframe> times = lead->keys();
    for (size_t c = 0; c < serializedCurves.size(); ++c) {
        if (static_cast<int>(c) == gotoCurveIdx) continue;
        std::vector<engine::Keyframe> keys = serializedCurves[c].keys();
        // A longer curve would read past the end of the lead's times, so it is left alone.
        if (keys.size() > times.size()) {
            CurvesSkip("curve " + std::to_string(c) + " has more keys than curve " + std::to_string(gotoCurveIdx));
            continue;
        }
        for (size_t j = 0; j < keys.size(); ++j) keys[j].time = times[j].time;
        serializedCurves[c].SetKeys(std::move(keys));
    }
}

bool SerializableCurves::CheckKeysEqual(const engine::AnimationCurve& A, const engine::AnimationCurve& B) {
    // B may have more keys than A: the test is whether B begins with A's times and values.
    // Tangents are not compared.
    if (B.length() < A.length()) return false;
    for (int i = 0; i < A.length(); ++i)
        if (A[i].time != B[i].time || A[i].value != B[i].value) return false;
    return true;
}

int SerializableCurves::getNewFrame(const engine::AnimationCurve& old, const engine::AnimationCurve& ne) {
    // Gives the index in the second curve of its first key whose time the first curve lacks. Old
    // times 0, 1, 2 and new times 0, 1.5, 2 give 1.
    for (int i = 0; i < ne.length(); ++i)
        if (!CurvesHaveKeyAt(old, ne[i].time)) return i;
    return -1;
}

int SerializableCurves::getMissingFrame(const engine::AnimationCurve& old, const engine::AnimationCurve& ne) {
    // Searches the opposite way and compares whole keyframes, so an old key counts as missing if
    // only its tangents changed.
    for (int i = 0; i < old.length(); ++i) {
        bool found = false;
        for (const engine::Keyframe& k : ne.keys())
            if (CurvesSameFrame(k, old[i])) found = true;
        if (!found) return i;
    }
    return -1;
}

// --- Change tracking ------------------------------------------------------------------------

void SerializableCurves::MakeSnapshot() {
    // Whole keyframes, so that a removal is found by comparing every field of a key.
    if (!serializedCurves.empty()) snapshotCurves = serializedCurves;
}

void SerializableCurves::CheckCurves() {
    // The first check has nothing to compare with: it takes the snapshot and reports no change.
    if (!snapshotCurves || snapshotCurves->empty()) return MakeSnapshot();
    CurveDifference found;
    for (size_t c = 0; c < serializedCurves.size(); ++c) {
        if (c >= snapshotCurves->size()) {
            CurvesSkip("the snapshot has no curve " + std::to_string(c));
            break;
        }
        found = CompareTwoCurves(serializedCurves[c], (*snapshotCurves)[c]);
        // One call handles one difference. The search stops at the first changed curve, since
        // repeating its change alters the others.
        if (found.changeType != KeyChange::None) break;
    }
    if (found.changeType == KeyChange::None) return;
    // The order matters: the curves and the line are brought into step first, so listeners see the
    // finished state, and the snapshot is renewed last because moves and removals read the old key
    // time from it.
    SynchCurves(found);
    OnCurvesChanged(found);
    // A changed value touches no other curve: only that curve's copy is renewed, so that a
    // change made meanwhile to another curve is found at the next check instead of being taken
    // into the copy unrepeated.
    if (found.changeType == KeyChange::ValueChange && found.curveIdx >= 0 &&
        found.curveIdx < static_cast<int>(snapshotCurves->size())) {
        (*snapshotCurves)[static_cast<size_t>(found.curveIdx)] = serializedCurves[static_cast<size_t>(found.curveIdx)];
        return;
    }
    // The other kinds of change reach into all curves, so the whole snapshot is renewed.
    MakeSnapshot();
}

CurveDifference SerializableCurves::CompareTwoCurves(const engine::AnimationCurve& cur,
                                                     const engine::AnimationCurve& old) const {
    CurveDifference d;
    d.curveIdx = IndexOf(cur);
    // The key count is compared first, as it alone separates created and removed from the rest.
    // The checks below can then assume equal lengths.
    if (cur.length() > old.length()) {
        d.changeType = KeyChange::Created;
        d.curKeyIdx = getNewFrame(old, cur);
        return d;
    }
    if (cur.length() < old.length()) {
        d.changeType = KeyChange::Removed;
        d.oldKeyIdx = getMissingFrame(old, cur);
        return d;
    }
    // With equal counts, a time the old curve lacks means a key was moved. Swapping the arguments
    // finds where it was: 0, 1, 2 turned into 0, 1.5, 2 gives current index 1 and old index 1.
    if (int moved = getNewFrame(old, cur); moved >= 0) {
        d.changeType = KeyChange::Moved;
        d.curKeyIdx = moved;
        d.oldKeyIdx = getNewFrame(cur, old);
        return d;
    }
    // Keys are paired by time and not by index; the result is the index in the first argument, so
    // the swapped call below gives the old one.
    auto changedValue = [](const engine::AnimationCurve& a, const engine::AnimationCurve& b) {
        for (int i = 0; i < a.length(); ++i)
            for (const engine::Keyframe& k : b.keys())
                if (k.time == a[i].time && k.value != a[i].value) return i;
        return -1;
    };
    if (int changed = changedValue(cur, old); changed >= 0) {
        d.changeType = KeyChange::ValueChange;
        d.curKeyIdx = changed;
        d.oldKeyIdx = changedValue(old, cur);
        return d;
    }
    // A change of tangents or weights alone ends here and counts as no difference.
    return CurveDifference{};
}

void SerializableCurves::SynchCurves(const CurveDifference& change) {
    switch (change.changeType) {
    case KeyChange::Moved: return SynchKeysToTime(change);
    case KeyChange::Created: return AddKey(change);
    case KeyChange::Removed: return SynchAfterRemoveKey(change);
    case KeyChange::ValueChange: return SetKeyValueFromCurveChange(change);
    case KeyChange::None: return;
    }
}

namespace {

// Key `idx` of curve `curveIdx` of `curves`, or null (logged) when either is missing.
const engine::Keyframe* CurvesFrame(const std::vector<engine::AnimationCurve>& curves, int curveIdx, int idx) {
    if (curveIdx < 0 || curveIdx >= static_cast<int>(curves.size()) || idx < 0 ||
        idx >= curves[static_cast<size_t>(curveIdx)].length()) {
        CurvesSkip("no key " + std::to_string(idx) + " in curve " + std::to_string(curveIdx));
        return nullptr;
    }
    return &curves[static_cast<size_t>(curveIdx)][idx];
}

// Calls f(curve) for every curve but the changed one that has a key `idx`; the others are
// skipped, logged.
template <class F>
void CurvesForOthers(std::vector<engine::AnimationCurve>& curves, int changed, int idx, const char* what, F f) {
    for (size_t c = 0; c < curves.size(); ++c) {
        if (static_cast<int>(c) == changed) continue;
        // A curve with too few keys is skipped and logged, while the remaining curves still get
        // the change.
        if (idx < 0 || idx >= curves[c].length()) {
            CurvesSkip("curve " + std::to_string(c) + " has no key " + std::to_string(idx) + " to " + what);
            continue;
        }
        f(curves[c]);
    }
}

}  // namespace

void SerializableCurves::SynchKeysToTime(const CurveDifference& change) {
    const engine::Keyframe* k = CurvesFrame(serializedCurves, change.curveIdx, change.curKeyIdx);
    if (!k) return;
    const float time = k->time;
    // The key is addressed by the changed key's current index, not by its old time. If key 1 went
    // from 2 to 3, key 1 of each other curve is set to 3.
    CurvesForOthers(serializedCurves, change.curveIdx, change.curKeyIdx, "move",
                    [&](engine::AnimationCurve& c) { Util::ChangeTimeAt(c, change.curKeyIdx, time); });
    if (!subtrack || !snapshotCurves) return;
    // The curves already hold the new time, so only the snapshot can tell which key of the line
    // started at the old one.
    const engine::Keyframe* was = CurvesFrame(*snapshotCurves, change.curveIdx, change.oldKeyIdx);
    if (!was) return;
    // Start and end both get the new time, so the line's key has no length, as befits a marker.
    if (Key* key = subtrack->FirstKeyStartingAt(was->time)) key->MoveToTime(time, time);
}

void SerializableCurves::AddKey(const CurveDifference& diff) {
    const engine::Keyframe* k = CurvesFrame(serializedCurves, diff.curveIdx, diff.curKeyIdx);
    if (!k) return;
    const float time = k->time;
    for (size_t c = 0; c < serializedCurves.size(); ++c) {
        if (static_cast<int>(c) == diff.curveIdx) continue;
        engine::AnimationCurve& curve = serializedCurves[c];
        // The value is sampled before the insertion, so the new key lies on the curve's existing
        // path. It goes in at the changed curve's index to keep the indices equal.
        curve.SetKeys(Util::InsertAtIndex(curve.keys(), engine::Keyframe(time, curve.Evaluate(time)), diff.curKeyIdx));
    }
    if (subtrack && subtrack->parentTrack) subtrack->parentTrack->CreateKey(1, time);
}

void SerializableCurves::SynchAfterRemoveKey(const CurveDifference& diff) {
    if (!snapshotCurves) return;
    // The removed key exists only in the snapshot now, which is where its time and index come
    // from.
    const engine::Keyframe* was = CurvesFrame(*snapshotCurves, diff.curveIdx, diff.oldKeyIdx);
    if (!was) return;
    const float removed = was->time;
    CurvesForOthers(serializedCurves, diff.curveIdx, diff.oldKeyIdx, "remove",
                    [&](engine::AnimationCurve& c) { c.RemoveKey(diff.oldKeyIdx); });
    // The line's key goes by the removed time; RemoveKeyObject also resets the line's memory of
    // its last current key.
    if (subtrack)
        if (Key* key = subtrack->FirstKeyStartingAt(removed)) subtrack->RemoveKeyObject(key);
}

void SerializableCurves::SetKeyValueFromCurveChange(const CurveDifference& change) {
    const engine::Keyframe* k = CurvesFrame(serializedCurves, change.curveIdx, change.curKeyIdx);
    // Without a line there is no key to update, and the other curves need no change for a new
    // value.
    if (!k || !subtrack) return;
    const float time = k->time;
    // All curves are sampled at the key's time, so the key gets a full position even though one
    // axis changed.
    if (Key* key = subtrack->FirstKeyStartingAt(time)) key->position = GetVector(time);
}

}  // namespace tavlin
