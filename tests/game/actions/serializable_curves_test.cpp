// Curve sets: their queries, the one change found per check and repeated on the other curves
// and on the owning line's keys, and sets whose stored shape is short.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "game/actions/cutscene/cutscene_track.h"
#include "game/actions/cutscene/serializable_curves.h"

namespace tavlin::test {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using KeyChange = SerializableCurves::KeyChange;

// Three curves with keys at times 0, 1 and 2 (x = t, y = 10 t, z = 100 t).
SerializableCurves Set012() {
    SerializableCurves s;
    for (float t : {0.f, 1.f, 2.f}) s.RecordPositionKeys(t, {t, 10 * t, 100 * t});
    return s;
}

TEST(SerializableCurves, ANewSetIsZeroEverywhereAndAFloatSetGivesNoVector) {
    SerializableCurves s;
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.GetVector(3), (engine::Vector3{}));
    EXPECT_TRUE(std::isnan(s.GetTime(0)));
    EXPECT_EQ(s.serializedNames[1], "yPosition");
    s = Set012();
    EXPECT_EQ(s.GetVector(1), (engine::Vector3{1, 10, 100}));
    EXPECT_EQ(s.GetVectorAtIdx(2), (engine::Vector3{2, 20, 200}));
    EXPECT_EQ(s.GetCurve("zPosition")->animCurve[1].value, 100);
    EXPECT_FALSE(s.GetCurve("wPosition").has_value());
    s.returnType = SerializableCurves::CurveTypes::FLOAT;
    EXPECT_EQ(s.GetVector(1), (engine::Vector3{}));
    EXPECT_EQ(s.GetFloat(1), 1);
}

TEST(SerializableCurves, FlatFramesOrderByTimeThenCurveThenKey) {
    SerializableCurves s;
    s.serializedCurves[0] = AnimationCurve({Keyframe(1, 10), Keyframe(2, 11)});
    s.serializedCurves[1] = AnimationCurve({Keyframe(0, 20), Keyframe(1, 21)});
    s.serializedCurves[2] = AnimationCurve({Keyframe(1, 30)});
    std::vector<float> values;
    for (const Keyframe& k : s.FlatFrames()) values.push_back(k.value);
    EXPECT_EQ(values, (std::vector<float>{20, 10, 21, 30, 11}));
}

TEST(SerializableCurves, KeysMoveOnlyToFreeTimes) {
    SerializableCurves s = Set012();
    s.TryMoveKeys(1, 2);
    EXPECT_EQ(s.GetTime(1), 1) << "another key holds time 2";
    s.TryMoveKeys(1, 1.5f);
    EXPECT_EQ(s.GetTime(1), 1.5f);
    EXPECT_EQ(s.serializedCurves[2][1].time, 1.5f);
    EXPECT_FALSE(s.RemoveKeys(7));
    EXPECT_TRUE(s.RemoveKeys(1.5f));
    EXPECT_EQ(s.Count(), 2);
}

TEST(SerializableCurves, EachCheckReportsTheFirstChangedCurveAndRepeatsItOnTheOthers) {
    SerializableCurves s = Set012();
    Subtrack line(nullptr, KeyType::Move);
    s.subtrack = &line;
    Key k = KeyFactory::Create(KeyType::Move);
    k.MoveToTime(1);
    line.keys.push_back(k);
    std::vector<CurveDifference> seen;
    s.OnCurvesChanged += [&](const CurveDifference& d) { seen.push_back(d); };
    // Curve 0 changes a value, curve 1 moves a key: the first check finds curve 0 only.
    Util::ChangeValueAt(s.serializedCurves[0], 1, 5);
    Util::ChangeTimeAt(s.serializedCurves[1], 1, 1.25f);
    s.CheckCurves();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].changeType, KeyChange::ValueChange);
    EXPECT_EQ(seen[0].curveIdx, 0);
    EXPECT_EQ(seen[0].curKeyIdx, 1);
    EXPECT_EQ(line.keys[0].position.x, 5) << "the key at that time takes the curves' value";
    s.CheckCurves();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].changeType, KeyChange::Moved);
    EXPECT_EQ(seen[1].curveIdx, 1);
    EXPECT_EQ(s.serializedCurves[0][1].time, 1.25f);
    EXPECT_EQ(s.serializedCurves[2][1].time, 1.25f);
    EXPECT_EQ(line.keys[0].startTime, 1.25f);
    s.CheckCurves();
    EXPECT_EQ(seen.size(), 2u) << "nothing changed";
    // A key removed from one curve goes from the others and from the line.
    s.serializedCurves[2].RemoveKey(1);
    s.CheckCurves();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].changeType, KeyChange::Removed);
    EXPECT_EQ(seen[2].oldKeyIdx, 1);
    EXPECT_EQ(s.serializedCurves[0].length(), 2);
    EXPECT_TRUE(line.keys.empty());
    // A key created in one is created in the others at that time, with their own values.
    s.serializedCurves[1].AddKey(3, 99);
    s.CheckCurves();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].changeType, KeyChange::Created);
    EXPECT_EQ(s.serializedCurves[0][2].time, 3);
    EXPECT_EQ(s.serializedCurves[0][2].value, 2);
}

TEST(SerializableCurves, AShortStoredSetReadsMissingCurvesAsZeroAndSkipsSteps) {
    engine::LogCapture log;
    SerializableCurves s;
    s.serializedCurves = {AnimationCurve({Keyframe(0, 4), Keyframe(1, 6)})};  // one curve, three names
    EXPECT_EQ(s.GetVector(1), (engine::Vector3{6, 0, 0}));
    EXPECT_EQ(s.GetVectorAtIdx(0), (engine::Vector3{4, 0, 0}));
    EXPECT_FALSE(s.GetCurve("yPosition").has_value());
    EXPECT_FALSE(s.RemoveKeys(0));
    EXPECT_FALSE(s.ChangeValue(0, {1, 2, 3}));
    s.RecordPositionKeys(2, {1, 2, 3});
    EXPECT_EQ(s.serializedCurves[0].length(), 3);
    // A change whose index lies past the curve's end is skipped.
    s.SynchCurves({-1, 5, KeyChange::Moved, 0});
    s.SynchCurves({7, -1, KeyChange::Removed, 0});
    EXPECT_EQ(s.serializedCurves[0].length(), 3);
    EXPECT_GE(log.Count(engine::LogType::Error), 5);
}

}  // namespace
}  // namespace tavlin::test
