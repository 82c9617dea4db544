/*
 * Evaluates, edits and serialises keyframed float curves. Keys are kept sorted by time with no two
 * times equal, which the binary search and the division by segment length rely on. Evaluate wraps
 * the time, finds the two keys around it and passes them to EvaluateSegment, which treats the
 * segment as stepped, Hermite or weighted Bezier. Reading JSON builds a separate curve and hands
 * it over only once everything has parsed.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The modes are bit flags: Both is 3, so it passes this test and the next.
bool HasIn(WeightedMode m) { return (static_cast<int>(m) & 1) != 0; }
bool HasOut(WeightedMode m) { return (static_cast<int>(m) & 2) != 0; }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// x(u) of the normalised Bezier with x control points 0, p1, p2, 1.
float BezierX(float u, float p1, float p2) {
    // The first control point is 0 and drops out; the last is 1, which leaves the bare u cubed.
    float v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}

// Finds u with x(u) = s. x is monotone for handles in [0, 1]; Newton from s, then bisection
// where the slope vanishes.
float SolveBezier(float s, float p1, float p2) {
    // With both handles at 1/3, x(u) equals u, so this first guess is already the answer.
    float u = s;
    for (int i = 0; i < 8; ++i) {
        float x = BezierX(u, p1, p2) - s;
        if (std::fabs(x) < 1e-6f) return u;
        float v = 1 - u;
        float dx = 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
        if (std::fabs(dx) < 1e-6f) break;
        float next = u - x / dx;
        // A step out of [0, 1] would leave the segment, so bisection takes over.
        if (next < 0 || next > 1) break;
        u = next;
    }
    // x(0) is 0 and x(1) is 1, so the full range brackets s whatever Newton reached.
    float lo = 0, hi = 1;
    u = s;
    for (int i = 0; i < 40; ++i) {
        float x = BezierX(u, p1, p2);
        if (std::fabs(x - s) < 1e-7f) break;
        if (x < s) lo = u; else hi = u;
        u = (lo + hi) / 2;
    }
    return u;
}

nlohmann::ordered_json TangentToJson(float t) {
    // JSON numbers cannot hold infinity, so it is written as a string that ReadFloat understands.
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return t;
}

bool ReadFloat(const nlohmann::ordered_json& k, const char* name, float& out, bool tangent, std::string& error) {
    auto it = k.find(name);
    // A missing field is not an error: `out` keeps the default it came with.
    if (it == k.end()) return true;
    if (auto n = JsonFloat(*it)) {
        out = *n;
        return true;
    }
    if (tangent) {
        if (it->is_null()) { out = kInf; return true; }
        if (it->is_string()) {
            const auto& s = it->get_ref<const std::string&>();
            if (s == "Infinity") { out = kInf; return true; }
            if (s == "-Infinity") { out = -kInf; return true; }
        }
    }
    error = std::string("key field \"") + name + "\" is not a number";
    return false;
}

bool ReadWrap(const nlohmann::ordered_json& j, const char* name, CurveWrapMode& out, std::string& error) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    auto n = JsonInteger<int>(*it);
    if (!n) {
        error = std::string("\"") + name + "\" is not an integer";
        return false;
    }
    int v = *n;
    // The saved numbers have gaps, so a plain 0 to 8 range test would let 3 through.
    if (v != 0 && v != 1 && v != 2 && v != 4 && v != 8) {
        error = std::string("\"") + name + "\" is not a wrap mode: " + std::to_string(v);
        return false;
    }
    out = static_cast<CurveWrapMode>(v);
    return true;
}

}  // namespace

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    // With t0 equal to t1 the second key is dropped, and the single key left still gives the value
    // everywhere.
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 1) to (2, 5) the slope is 2. Equal times would divide by zero; they get slope 0,
    // and SetKeys then keeps only the first key, so the curve holds v0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both keys give the smoothstep shape: from 0 to 1, a quarter of the way in
    // reads 0.15625.
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

// Needs at least one key; Evaluate has already returned for curves with fewer than two.
float AnimationCurve::WrapTime(float t) const {
    float first = keys_.front().time;
    float last = keys_.back().time;
    float span = last - first;
    if (span <= 0) return t;
    // Both end times count as inside, so a looping curve read exactly at its last key gives that
    // key's value, not the first one's.
    CurveWrapMode mode = t < first ? preWrapMode : (t > last ? postWrapMode : CurveWrapMode::Default);
    if (mode == CurveWrapMode::Loop) {
        float r = std::fmod(t - first, span);
        // fmod keeps the sign of its input. With keys from 0 to 2, t = -0.5 leaves -0.5 and
        // becomes 1.5.
        if (r < 0) r += span;
        return first + r;
    }
    if (mode == CurveWrapMode::PingPong) {
        float r = std::fmod(t - first, 2 * span);
        if (r < 0) r += 2 * span;
        // One period runs forward and back. With keys from 0 to 2, t = 3 is on the way back and
        // reads at 1.
        return first + (r <= span ? r : 2 * span - r);
    }
    return t;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    t = WrapTime(t);
    if (!(t > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than t. The two end checks above guarantee it has a key before it
    // and is not the end iterator.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    return EvaluateSegment(a, b, t);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) const {
    float dt = b.time - a.time;
    // An infinite tangent of either sign, on either side, holds a's value until b's time. This has
    // to come before the arithmetic, where infinity times zero would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    bool outW = HasOut(a.weightedMode);
    bool inW = HasIn(b.weightedMode);
    if (!outW && !inW) {
        float s2 = s * s;
        float s3 = s2 * s;
        // Tangents are slopes per time unit, while s runs from 0 to 1, so they are scaled by the
        // segment's length.
        float m0 = a.outTangent * dt;
        float m1 = b.inTangent * dt;
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
               (s3 - s2) * m1;
    }
    // Weighted: handles reach w * dt along time; a 1/3 handle is the Hermite segment again.
    float w1 = outW ? Clamp01(a.outWeight) : 1.f / 3;
    float w2 = inW ? Clamp01(b.inWeight) : 1.f / 3;
    // b's handle is measured back from the segment's end, hence 1 - w2. The clamped weights keep
    // x(u) monotone, as the solver requires.
    float u = SolveBezier(s, w1, 1 - w2);
    // The handle's height follows the tangent over the time it spans: weight 0.5, a segment of 2
    // and slope 3 raise it by 3.
    float y1 = a.value + w1 * dt * a.outTangent;
    float y2 = b.value - w2 * dt * b.inTangent;
    float v = 1 - u;
    return v * v * v * a.value + 3 * v * v * u * y1 + 3 * v * u * u * y2 + u * u * u * b.value;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // Only an exact match is refused; keys may lie arbitrarily close together.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve.RemoveKey: index " + std::to_string(index) + " out of range (" +
                   std::to_string(length()) + " keys)");
        return;
    }
    keys_.erase(keys_.begin() + index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve.MoveKey: index " + std::to_string(index) + " out of range (" +
                   std::to_string(length()) + " keys)");
        return -1;
    }
    // Copied before the erase, because `key` may refer to an element of keys_ that the erase
    // shifts.
    Keyframe moved = key;
    float oldTime = keys_[static_cast<size_t>(index)].time;
    // Removed first, so the key cannot clash with its own old time in the loop below.
    keys_.erase(keys_.begin() + index);
    for (const Keyframe& k : keys_)
        if (k.time == moved.time) {
            // The old time has just been freed. With keys at 0, 1 and 2, moving the first to 2
            // changes its value and tangents but leaves it at 0.
            moved.time = oldTime;
            break;
        }
    return AddKey(moved);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: unique keeps the first of each run, which is then the first one
    // given.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

bool AnimationCurve::operator==(const AnimationCurve& o) const {
    // Comparison is exact and covers settings without effect, such as weights on unweighted keys,
    // so curves that evaluate alike can still differ.
    if (preWrapMode != o.preWrapMode || postWrapMode != o.postWrapMode || keys_.size() != o.keys_.size()) return false;
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Keyframe& a = keys_[i];
        const Keyframe& b = o.keys_[i];
        if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent || a.outTangent != b.outTangent ||
            a.inWeight != b.inWeight || a.outWeight != b.outWeight || a.weightedMode != b.weightedMode)
            return false;
    }
    return true;
}

nlohmann::ordered_json AnimationCurve::ToJson() const {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const Keyframe& k : keys_) {
        nlohmann::ordered_json jk;
        jk["time"] = k.time;
        jk["value"] = k.value;
        jk["inTangent"] = TangentToJson(k.inTangent);
        jk["outTangent"] = TangentToJson(k.outTangent);
        jk["inWeight"] = k.inWeight;
        jk["outWeight"] = k.outWeight;
        jk["weightedMode"] = static_cast<int>(k.weightedMode);
        keys.push_back(std::move(jk));
    }
    nlohmann::ordered_json j;
    j["keys"] = std::move(keys);
    // Default is left out, and the reader falls back to it when the field is absent.
    if (preWrapMode != CurveWrapMode::Default) j["preWrapMode"] = static_cast<int>(preWrapMode);
    if (postWrapMode != CurveWrapMode::Default) j["postWrapMode"] = static_cast<int>(postWrapMode);
    return j;
}

bool AnimationCurve::FromJson(const nlohmann::ordered_json& j, AnimationCurve& out, std::string* error) {
    // The helpers need a string to write to even when the caller passed no `error`.
    std::string err;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!j.is_object()) return fail("curve is not an object");
    auto keysIt = j.find("keys");
    if (keysIt == j.end() || !keysIt->is_array()) return fail("curve has no \"keys\" array");
    std::vector<Keyframe> keys;
    keys.reserve(keysIt->size());
    for (const auto& jk : *keysIt) {
        if (!jk.is_object()) return fail("a key is not an object");
        Keyframe k;
        if (!ReadFloat(jk, "time", k.time, false, err) || !ReadFloat(jk, "value", k.value, false, err) ||
            !ReadFloat(jk, "inTangent", k.inTangent, true, err) ||
            !ReadFloat(jk, "outTangent", k.outTangent, true, err) ||
            !ReadFloat(jk, "inWeight", k.inWeight, false, err) || !ReadFloat(jk, "outWeight", k.outWeight, false, err))
            return fail(err);
        // A time that is not finite would upset the ordering and the segment lengths.
        if (!std::isfinite(k.time)) return fail("a key time is not finite");
        if (auto m = jk.find("weightedMode"); m != jk.end()) {
            if (!JsonInteger(*m, 0, 3))
                return fail("\"weightedMode\" is not 0..3");
            k.weightedMode = static_cast<WeightedMode>(m->get<int>());
        }
        keys.push_back(k);
    }
    AnimationCurve curve;
    if (!ReadWrap(j, "preWrapMode", curve.preWrapMode, err) || !ReadWrap(j, "postWrapMode", curve.postWrapMode, err))
        return fail(err);
    // Sorts and removes duplicate times, so the file may list its keys in any order.
    curve.SetKeys(std::move(keys));
    out = std::move(curve);
    return true;
}

bool ReadFieldValue(const nlohmann::ordered_json& j, AnimationCurve& curve) {
    // The reason for a failure is dropped here; the caller learns only that it failed.
    return AnimationCurve::FromJson(j, curve);
}

nlohmann::ordered_json WriteFieldValue(const AnimationCurve& curve) { return curve.ToJson(); }

}  // namespace engine
