#pragma once
// SerializableCurves: a named set of animation curves stored with the stage as two parallel
// arrays. A move line of a keyed cutscene owns one with three curves (x, y and z of its
// target's position). Most of the class keeps the curves in step while one of them is edited:
// it snapshots them, finds the one change made to one curve, repeats it on the other curves
// and on the owning line's keys, and reports it.
//
// Stored data is not trusted: a set with fewer curves than it needs, names and curves of
// unequal length, or an index past a curve's end reads a missing curve as 0 and skips the
// step that needs it, with a logged error.
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "game/core/util.h"

namespace engine {
class GameObject;
}

namespace tavlin {

class Subtrack;

struct AnimTouple {
    engine::AnimationCurve animCurve;
    std::string name;
};

class SerializableCurves {
public:
    enum class CurveTypes : int { VECTOR3 = 0, FLOAT = 1 };
    enum class KeyChange : int { None = 0, Moved = 1, Created = 2, Removed = 3, ValueChange = 4 };

    struct CurveDifference {
        int oldKeyIdx = -1;  // in the snapshot curve
        int curKeyIdx = -1;  // in the current curve
        KeyChange changeType = KeyChange::None;
        int curveIdx = -1;
    };

    CurveTypes returnType = CurveTypes::VECTOR3;
    engine::Event<> repaintCallback;  // after recorded or moved keys, for an editor view
    int myId = 0;
    static inline int lastID = 0;
    std::vector<engine::AnimationCurve> serializedCurves;
    std::vector<std::string> serializedNames;
    engine::Event<const CurveDifference&> OnCurvesChanged;
    Subtrack* subtrack = nullptr;  // the owner, set by it; not stored
    std::optional<std::vector<engine::AnimationCurve>> snapshotCurves;

    SerializableCurves();

    template <class V> void Fields(V& v) {
        v("returnType", returnType);
        v("myId", myId);
        v("serializedCurves", serializedCurves);
        v("serializedNames", serializedNames);
    }

    // Queries.
    int Count() const;
    float GetTime(int idx) const;  // NaN past the keys
    float GetFloat(float time) const;
    engine::Vector3 GetVector(float time) const;
    engine::Vector3 GetVectorAtIdx(int idx) const;
    std::optional<AnimTouple> GetCurve(const std::string& name) const;
    std::optional<AnimTouple> GetCurve(int idx) const;
    bool GetKeyAtTime(int curveIdx, float time, engine::Keyframe& frame) const;
    int GetKeyIdxAtTime(int curveIdx, float time) const;
    // Every keyframe of every curve by time; equal times keep curve order, then key order.
    std::vector<engine::Keyframe> FlatFrames() const;

    // The target's world position becomes GetVector(t).
    virtual void Evaluate(engine::GameObject* target, float t);
    virtual ~SerializableCurves() = default;
    SerializableCurves(const SerializableCurves&) = default;
    SerializableCurves& operator=(const SerializableCurves&) = default;

    // Editing.
    bool CreateKeys(float time);
    bool RemoveKeys(float time);
    void RecordPositionKeys(float time, engine::Vector3 position);
    void TryMoveKeys(float startTime, float endTime);
    bool ChangeValue(int idx, engine::Vector3 value);
    void SynchKeysTime(int gotoCurveIdx);

    // Change tracking.
    void MakeSnapshot();
    void ClearSnapshot() { snapshotCurves.reset(); }
    void CheckCurves();
    CurveDifference CompareTwoCurves(const engine::AnimationCurve& cur, const engine::AnimationCurve& old) const;
    void SynchCurves(const CurveDifference& change);
    void SynchKeysToTime(const CurveDifference& change);
    void AddKey(const CurveDifference& diff);
    void SynchAfterRemoveKey(const CurveDifference& diff);
    void SetKeyValueFromCurveChange(const CurveDifference& change);
    void LogCurves(const std::string&) const {}

    template <class T> static std::vector<T> ReplaceAtIndex(int idx, const T& replacement, const std::vector<T>& old) {
        return Util::ReplaceAtIndex(idx, replacement, old);
    }
    static bool CheckKeysEqual(const engine::AnimationCurve& A, const engine::AnimationCurve& B);
    // The index in `ne` of its first key with no key at the same time in `old`; -1 when none.
    static int getNewFrame(const engine::AnimationCurve& old, const engine::AnimationCurve& ne);
    // The index in `old` of its first key with no identical key in `ne`; -1 when none.
    static int getMissingFrame(const engine::AnimationCurve& old, const engine::AnimationCurve& ne);

private:
    const engine::AnimationCurve* Curve(int idx) const;
    engine::AnimationCurve* Curve(int idx);
    // 0 for a missing curve, logged.
    float ValueOf(int idx, float time) const;
    int IndexOf(const engine::AnimationCurve& curve) const;
    // The set must hold `needed` curves; logs and answers false otherwise.
    bool HasCurves(int needed, const char* what) const;
};

using CurveDifference = SerializableCurves::CurveDifference;

}  // namespace tavlin
