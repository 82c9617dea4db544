#pragma once
// AnimationCurve: a float curve over keyframes with in/out tangents (cubic Hermite), weighted
// keys (cubic Bezier solved for time) and stepped keys (an infinite tangent). Outside the keys
// the end value holds unless a wrap mode says otherwise; a curve without keys gives 0.
//
// JSON: {"keys":[{"time","value","inTangent","outTangent","inWeight","outWeight","weightedMode"}]}
// with optional "preWrapMode"/"postWrapMode". An infinite tangent is written "Infinity" or
// "-Infinity"; a null tangent (what a plain JSON writer makes of infinity) reads as Infinity.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class WeightedMode : int { None = 0, In = 1, Out = 2, Both = 3 };

// Saved numbers of the wrap modes; Default, Once and ClampForever all hold the end value.
enum class CurveWrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;        // seconds (or whatever the curve's x is)
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per time unit
    float outTangent = 0;  // slope leaving the key
    float inWeight = 1.f / 3;   // Bezier handle length as a fraction of the segment, [0, 1]
    float outWeight = 1.f / 3;
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float t, float v, float inT = 0, float outT = 0) : time(t), value(v), inTangent(inT), outTangent(outT) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;

    // Inserts in time order and returns the index; -1 when a key sits at exactly that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Out-of-range indices log an error and change nothing.
    void RemoveKey(int index);
    // Replaces key `index` and returns its new index; when another key holds key.time, the
    // old time is kept. Returns -1 for an out-of-range index.
    int MoveKey(int index, const Keyframe& key);

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorts by time; of keys sharing a time the first stays.
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }
    int length() const { return static_cast<int>(keys_.size()); }
    // 0 without keys.
    float lastKeyTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    CurveWrapMode preWrapMode = CurveWrapMode::Default;
    CurveWrapMode postWrapMode = CurveWrapMode::Default;

    nlohmann::ordered_json ToJson() const;
    // False, with the reason in *error, on a wrong shape or type; `out` is left unchanged.
    static bool FromJson(const nlohmann::ordered_json& j, AnimationCurve& out, std::string* error = nullptr);

    bool operator==(const AnimationCurve& o) const;

private:
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) const;
    float WrapTime(float t) const;
    std::vector<Keyframe> keys_;
};

// Authored-field hooks, so a component can list a curve among its fields.
bool ReadFieldValue(const nlohmann::ordered_json& j, AnimationCurve& curve);
nlohmann::ordered_json WriteFieldValue(const AnimationCurve& curve);

}  // namespace engine
