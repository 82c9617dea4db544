/*
 * Checks AnimationCurve from four sides: evaluating between and beyond keys, wrapping, editing
 * keys, and reading and writing JSON. A table of CurveCase rows feeds one parameterised test,
 * which builds a fresh curve for each row and samples it once. The remaining tests change a single
 * curve step by step, so their later expectations depend on the edits above them.
 */
#include "engine/animation/curve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// As a tangent this turns a segment into a step: the left key's value holds until the next key's
// time.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
    const char* what;
    std::vector<Keyframe> keys;
    float t;
    float expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurveCase. Failures then show the label instead of raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.what; }

// Weights and mode are set after construction because the four-argument constructor takes only
// time, value and tangents.
Keyframe Weighted(float t, float v, float inT, float outT, float inW, float outW, WeightedMode m) {
    Keyframe k(t, v, inT, outT);
    k.inWeight = inW;
    k.outWeight = outW;
    k.weightedMode = m;
    return k;
}

class CurveEvaluateTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluateTest, MatchesTheHandComputedValue) {
    AnimationCurve curve(GetParam().keys);
    // For example, flat tangents at s = 0.25 leave 3s^2 - 2s^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(curve.Evaluate(GetParam().t), GetParam().expected, 1e-4f) << GetParam().what;
}

// Hermite: h = (2s^3 - 3s^2 + 1) v0 + (s^3 - 2s^2 + s) dt m0 + (-2s^3 + 3s^2) v1 + (s^3 - s^2) dt m1.
INSTANTIATE_TEST_SUITE_P(
    Values, CurveEvaluateTest,
    ::testing::Values(
        CurveCase{"no key", {}, 3, 0},
        CurveCase{"one key", {Keyframe(1, 7)}, -5, 7},
        CurveCase{"flat tangents at the middle", {Keyframe(0, 0), Keyframe(1, 1)}, 0.5f, 0.5f},
        CurveCase{"flat tangents at a quarter", {Keyframe(0, 0), Keyframe(1, 1)}, 0.25f, 0.15625f},
        CurveCase{"linear tangents", {Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)}, 0.3f, 0.3f},
        // s = 0.5, dt = 2: 0.125 * 2 * 2 + 0.5 * 1 = 1
        CurveCase{"steep start over two seconds", {Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)}, 1, 1},
        CurveCase{"before the first key", {Keyframe(1, 2), Keyframe(2, 5)}, 0, 2},
        CurveCase{"after the last key", {Keyframe(1, 2), Keyframe(2, 5)}, 9, 5},
        CurveCase{"on a middle key", {Keyframe(0, 0), Keyframe(1, 4), Keyframe(2, 0)}, 1, 4},
        CurveCase{"infinite out tangent steps", {Keyframe(0, 1, 0, kInf), Keyframe(1, 3)}, 0.99f, 1},
        CurveCase{"infinite in tangent steps", {Keyframe(0, 1), Keyframe(1, 3, kInf, 0)}, 0.5f, 1},
        CurveCase{"step reaches the next key on it", {Keyframe(0, 1, 0, kInf), Keyframe(1, 3)}, 1, 3},
        // Weights of 1/3 are the Hermite segment again.
        CurveCase{"third weights equal Hermite",
                  {Weighted(0, 0, 0, 0, 1.f / 3, 1.f / 3, WeightedMode::Out), Weighted(1, 1, 0, 0, 1.f / 3, 1.f / 3, WeightedMode::In)},
                  0.25f, 0.15625f},
        // Bezier x handles 1 and 2/3, y handles 0 and 1: u = 0.5 gives x = 0.75, y = 0.5.
        CurveCase{"heavy out weight",
                  {Weighted(0, 0, 0, 0, 1.f / 3, 1, WeightedMode::Out), Keyframe(1, 1)}, 0.75f, 0.5f}));

TEST(CurveTest, WrapModesRepeatOrMirrorOutsideTheKeys) {
    // The line climbs 0.5 per second over two seconds, so each expected value is half the wrapped
    // time.
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
    curve.postWrapMode = CurveWrapMode::Loop;
    // 2.5 loops to 0.5, giving 0.25.
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.25f, 1e-5f);
    curve.postWrapMode = CurveWrapMode::PingPong;
    // 2.5 is mirrored at 2 to 1.5, giving 0.75.
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.75f, 1e-5f);
    curve.preWrapMode = CurveWrapMode::Loop;
    // -0.5 loops to 1.5. The post mode is still PingPong, and mirroring would give 0.25, so this
    // shows the two modes act independently.
    EXPECT_NEAR(curve.Evaluate(-0.5f), 0.75f, 1e-5f);
}

TEST(CurveTest, KeyEditing) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    // The return value is the index after sorting: time 0 goes in front of time 1.
    EXPECT_EQ(curve.AddKey(0, 5), 0);
    EXPECT_EQ(curve.AddKey(2, 7), 2);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // occupied time
    EXPECT_EQ(curve.length(), 3);
    // Still 10, so the refused key did not overwrite the value at time 1.
    EXPECT_FLOAT_EQ(curve[1].value, 10);
    EXPECT_FLOAT_EQ(curve.lastKeyTime(), 2);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 1)), 2);  // key 0 moves past the others
    EXPECT_FLOAT_EQ(curve[2].time, 3);
    EXPECT_EQ(curve.MoveKey(2, Keyframe(1, 2)), 2);  // 1 is taken: the old time stays
    EXPECT_FLOAT_EQ(curve[2].time, 3);
    EXPECT_FLOAT_EQ(curve[2].value, 2);

    LogCapture capture;
    curve.RemoveKey(7);
    EXPECT_EQ(curve.MoveKey(-1, Keyframe()), -1);
    // One error for each index out of range, and neither call changes the keys.
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);

    // Keys are sorted by time, and of two at the same time the first given wins: value 0 stays, 9
    // is dropped.
    curve.SetKeys({Keyframe(5, 0), Keyframe(4, 1), Keyframe(5, 9)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve[0].time, 4);
    EXPECT_FLOAT_EQ(curve[1].value, 0);
}

TEST(CurveTest, JsonRoundTripsKeysWeightsAndInfiniteTangents) {
    AnimationCurve curve({Weighted(0, 1, 0, kInf, 0.2f, 0.8f, WeightedMode::Both), Keyframe(1.5f, -2, -kInf, 0)});
    curve.postWrapMode = CurveWrapMode::PingPong;
    nlohmann::ordered_json j = curve.ToJson();
    // JSON has no literal for infinity, so infinite tangents are written as strings.
    EXPECT_EQ(j["keys"][0]["outTangent"], "Infinity");
    EXPECT_EQ(j["keys"][1]["inTangent"], "-Infinity");
    EXPECT_EQ(j["keys"][0].begin().key(), "time");
    AnimationCurve back;
    // Going through dump and parse tests the text itself, not just the in-memory tree.
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::ordered_json::parse(j.dump()), back));
    EXPECT_TRUE(back == curve);
}

TEST(CurveTest, BadJsonIsRefusedAndLeavesTheCurve) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    for (const char* text : {R"([])", R"({"keys": 3})", R"({"keys": [{"time": "a"}]})",
                             R"({"keys": [{"time": 0, "weightedMode": 7}]})", R"({"keys": [], "postWrapMode": 3})"}) {
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::ordered_json::parse(text), curve, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The two keys from Linear survive every refused text.
    EXPECT_EQ(curve.length(), 2);
    // A null tangent reads as positive infinity.
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::ordered_json::parse(R"({"keys": [{"time": 0, "outTangent": null}]})"), curve));
    EXPECT_EQ(curve[0].outTangent, kInf);
}

}  // namespace
}  // namespace engine
