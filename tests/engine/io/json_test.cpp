/*
 * Pins down the exact text JSON values are written as and the rules by which they are read back
 * into typed fields. The dump tests compare text and, where it matters, parse it again. The
 * reading tests go through ReadRecord, which runs ReadKey over a Record filled with defaults, so a
 * field that still has its default was absent or refused. LogCapture tells those two apart: an
 * absent key logs nothing, a wrong one logs an error.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(JsonDump, FloatsPrintShortestAsFloats) {
    // The text is the shortest that gives the same float back: 0.1f prints as 0.1, not as the
    // longer digits it has once widened to double. Whole values keep a ".0", or they would parse
    // back as integers.
    const struct { float value; const char* text; } cases[] = {
        {0.1f, "0.1"},
        {2.0f, "2.0"},
        {-0.0f, "-0.0"},
        {1e-7f, "1e-07"},
        {0.33333334f, "0.33333334"},
        {16777216.f, "16777216.0"},
        {123456.79f, "123456.79"},
        {3.4028235e38f, "3.4028235e+38"},
        {-1.5f, "-1.5"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : cases) {
        ordered_json j = c.value;
        std::string text = DumpJson(j);
        EXPECT_EQ(text, c.text);
        // Reads back as a float-typed number with the same bits.
        ordered_json back = ordered_json::parse(text);
        EXPECT_TRUE(back.is_number_float()) << text;
        float f = back.get<float>();
        // Negative zero compares equal to zero, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(f), std::signbit(c.value)) << text;
        EXPECT_EQ(f, c.value) << text;
    }
}

TEST(JsonDump, DoublesThatAreNotFloatsKeepDoublePrecision) {
    EXPECT_EQ(DumpJson(0.1), "0.1");
    // A third keeps sixteen digits here, while the float above stops at 0.33333334.
    EXPECT_EQ(DumpJson(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(DumpJson(12345.678901234), "12345.678901234");
    EXPECT_EQ(DumpJson(0.5), "0.5");
}

TEST(JsonDump, NonFiniteBecomesNullAndIntegersStayIntegers) {
    // JSON has no text for NaN or infinity, hence null. The largest 64-bit value shows that
    // integers don't pass through a double, which would lose its last digits.
    ordered_json j = ordered_json::array({std::numeric_limits<float>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(), 3, -7,
                                          std::numeric_limits<std::uint64_t>::max()});
    EXPECT_EQ(DumpJson(j), "[null,null,3,-7,18446744073709551615]");
}

TEST(JsonDump, KeepsKeyOrderAndIsCompact) {
    ordered_json j;
    j["zeta"] = 1;
    j["alpha"] = ordered_json::array({true, false, nullptr});
    j["mid"] = ordered_json{{"b", "x"}, {"a", 2.5f}};
    EXPECT_EQ(DumpJson(j), R"({"zeta":1,"alpha":[true,false,null],"mid":{"b":"x","a":2.5}})");
    auto parsed = ParseJson(DumpJson(j), "test");
    ASSERT_TRUE(parsed);
    // The parsed copy must be ordered too; a sorted object would begin with "alpha".
    EXPECT_EQ(parsed->begin().key(), "zeta");
    EXPECT_EQ(DumpJson(*parsed), DumpJson(j));
}

TEST(JsonDump, EscapesStringsAndRepairsBadUtf8) {
    ordered_json j = ordered_json::object();
    j["q\"k"] = std::string("line\nbreak\t\"quoted\" back\\slash \x01 caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(DumpJson(j), "{\"q\\\"k\":\"line\\nbreak\\t\\\"quoted\\\" back\\\\slash \\u0001 caf\xC3\xA9 \xE2\x82\xAC\"}");
    // Output is always valid JSON: stray bytes become U+FFFD.
    ordered_json bad = std::string("a\xFF" "b\xC0\xAF" "c\xED\xA0\x80");
    // The bad parts are a lone FF byte, an overlong form of the slash (C0 AF) and a UTF-16
    // surrogate (ED A0 80). The literal is split because a hex escape would take the following b
    // or c as further digits.
    std::string text = DumpJson(bad);
    EXPECT_TRUE(ordered_json::accept(text));
    EXPECT_EQ(text.find('\xFF'), std::string::npos);
    // Five bytes: the opening quote, the a, and the three bytes of U+FFFD.
    EXPECT_EQ(text.substr(0, 5), "\"a\xEF\xBF\xBD");
}

TEST(JsonDump, MathTypesAreObjectsInFieldOrder) {
    ordered_json j;
    j["v2"] = Vector2{1, 0.1f};
    j["v3"] = Vector3{1, 2, 3};
    j["v4"] = Vector4{1, 2, 3, 4};
    j["q"] = Quaternion{0, 0, 0, 1};
    j["c"] = Color{1, 0.5f, 0, 1};
    j["r"] = Rect{1, 2, 30, 40};
    EXPECT_EQ(DumpJson(j),
              R"({"v2":{"x":1.0,"y":0.1},"v3":{"x":1.0,"y":2.0,"z":3.0},"v4":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
              R"("q":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"c":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},)"
              R"("r":{"x":1.0,"y":2.0,"width":30.0,"height":40.0}})");
    auto back = ParseJson(DumpJson(j), "test");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["v2"].get<Vector2>(), (Vector2{1, 0.1f}));
    EXPECT_EQ((*back)["c"].get<Color>(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ((*back)["r"].get<Rect>(), (Rect{1, 2, 30, 40}));
    EXPECT_EQ((*back)["q"].get<Quaternion>(), Quaternion::identity());
}

// Ride is 3 and not 1, so a reader that went by position instead of value would show.
enum class Mode { Walk = 0, Ride = 3 };

// Apart from mode, the defaults are neither zero nor empty, so a field that was cleared instead of
// left alone is noticed.
struct Record {
    int count = 1;
    float speed = 2.5f;
    bool on = true;
    std::string name = "none";
    Mode mode = Mode::Walk;
    Vector2 position{1, 1};
    std::vector<int> items{7};
};

// ReadKey gets each field by reference and writes to it only on success. "rec" is the context that
// starts the logged message.
Record ReadRecord(const ordered_json& j) {
    Record r;
    ReadKey(j, "count", r.count, "rec");
    ReadKey(j, "speed", r.speed, "rec");
    ReadKey(j, "on", r.on, "rec");
    ReadKey(j, "name", r.name, "rec");
    ReadKey(j, "mode", r.mode, "rec");
    ReadKey(j, "position", r.position, "rec");
    ReadKey(j, "items", r.items, "rec");
    return r;
}

TEST(JsonReadKey, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    LogCapture log;
    Record r = ReadRecord(ordered_json::parse(R"({"speed":4,"mode":3,"position":{"y":5},"extra":[1]})"));
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.speed, 4.f);
    EXPECT_EQ(r.name, "none");
    EXPECT_EQ(r.mode, Mode::Ride);
    // A partial object is read over the current value: only y was given, so x keeps its 1.
    EXPECT_EQ(r.position, (Vector2{1, 5}));
    EXPECT_EQ(r.items, std::vector<int>{7});
    EXPECT_TRUE(log.entries().empty());
}

TEST(JsonReadKey, WrongTypesAreLoggedByKeyAndKeepTheValue) {
    // Besides plain type mismatches, 3000000000 is above the int maximum of 2147483647, 1e300 is
    // beyond float, and true and 1 don't stand in for each other.
    const struct { const char* json; const char* key; } cases[] = {
        {R"({"count":"3"})", "count"},
        {R"({"count":2.5})", "count"},
        {R"({"count":3000000000})", "count"},
        {R"({"count":true})", "count"},
        {R"({"speed":"fast"})", "speed"},
        {R"({"speed":1e300})", "speed"},
        {R"({"on":1})", "on"},
        {R"({"name":5})", "name"},
        {R"({"mode":"Ride"})", "mode"},
        {R"({"position":[1,2]})", "position"},
        {R"({"position":{"x":9,"y":"2"}})", "position"},
        {R"({"items":[1,"two",3]})", "items"},
        {R"({"items":{"a":1}})", "items"},
    };
    const Record defaults;
    for (const auto& c : cases) {
        LogCapture log;
        Record r = ReadRecord(ordered_json::parse(c.json));
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("rec: key \"") + c.key + "\"")) << c.json;
        // One bad key gives one message, even when the fault lies deeper, as in a list item or in
        // a position's y.
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.json;
        EXPECT_EQ(r.count, defaults.count) << c.json;
        EXPECT_EQ(r.speed, defaults.speed) << c.json;
        EXPECT_EQ(r.on, defaults.on) << c.json;
        EXPECT_EQ(r.name, defaults.name) << c.json;
        EXPECT_EQ(r.position, defaults.position) << c.json;  // a bad field leaves all of it
        EXPECT_EQ(r.items, defaults.items) << c.json;
    }
}

TEST(JsonReadKey, AcceptsWholeNumbersWrittenAsFloats) {
    LogCapture log;
    // 3.0 has no fraction, so count takes it, while 2.5 is refused above. An integer is also fine
    // for a float field.
    Record r = ReadRecord(ordered_json::parse(R"({"count":3.0,"speed":-2})"));
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.speed, -2.f);
    EXPECT_TRUE(log.entries().empty());
}

TEST(JsonNumbers, OnlyFiniteNumbersWithinTheTargetRangeAreTaken) {
    const double big = 1e300;
    const struct {
        ordered_json value;
        bool isFloat, isDouble, isInt;
    } cases[] = {
        {1.5, true, true, false},
        {3.0e38, true, true, false},
        {-3.5e38, false, true, false},  // beyond float: it would become infinity
        {big, false, true, false},
        {2147483647, true, true, true},
        {2147483648LL, true, true, false},
        {-2147483649LL, true, true, false},
        {18446744073709551615ULL, true, true, false},
        {"1", false, false, false},
        {true, false, false, false},
        {nullptr, false, false, false},
        {std::numeric_limits<double>::infinity(), false, false, false},
    };
    // Being taken as a float means in range, not exact: 2147483647 needs 31 bits and a float holds
    // 24, yet it counts. For int the rows sit at the maximum and one past each end.
    for (const auto& c : cases) {
        EXPECT_EQ(JsonFloat(c.value).has_value(), c.isFloat) << c.value.dump();
        EXPECT_EQ(JsonDouble(c.value).has_value(), c.isDouble) << c.value.dump();
        EXPECT_EQ(JsonInteger<int>(c.value).has_value(), c.isInt) << c.value.dump();
    }
    // JsonInteger is stricter than ReadKey, which takes 3.0 for an int field.
    EXPECT_FALSE(JsonInteger<int>(ordered_json(3.0)));  // integers are written as integers here
    // The upper bound itself is allowed. In the next check the low 32 bits of 4294967296 are all
    // zero, so the range must be tested before the value is narrowed.
    EXPECT_EQ(JsonInteger(ordered_json(31), 0, 31), 31);
    EXPECT_FALSE(JsonInteger(ordered_json(4294967296LL), 0, 31));  // no wrap to layer 0
    EXPECT_EQ(JsonInteger<std::uint8_t>(ordered_json(255)), 255);
    // Cast first, -1 would turn into 255 and pass.
    EXPECT_FALSE(JsonInteger<std::uint8_t>(ordered_json(-1)));
}

TEST(JsonReadKey, ExpectObjectNamesTheContext) {
    LogCapture log;
    EXPECT_FALSE(ExpectObject(ordered_json::array(), "InputData"));
    EXPECT_TRUE(log.Contains(LogType::Error, "InputData: expected an object"));
    EXPECT_TRUE(ExpectObject(ordered_json::object(), "InputData"));
}

}  // namespace
}  // namespace engine
