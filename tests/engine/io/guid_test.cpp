/*
 * Checks that generated GUIDs are lower-case version 4 text, that a seed fixes the sequence, and
 * which texts the validator takes. The generator's state is static, so the fixture puts the
 * default seed back after each of its tests.
 */
#include "engine/io/guid.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

class GuidTest : public ::testing::Test {
protected:
    void TearDown() override { Guid::SetSeed(Guid::kDefaultSeed); }
};

TEST_F(GuidTest, FormatIsLowerHexVersion4) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        std::string g = Guid::NewGuid();
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(Guid::IsGuid(g)) << g;
        ASSERT_EQ(g[14], '4') << g;
        // The top two bits of this digit are the variant, binary 10, which leaves 8, 9, a and b.
        ASSERT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST_F(GuidTest, SeedRepeatsTheSequence) {
    Guid::SetSeed(99);
    std::string a = Guid::NewGuid(), b = Guid::NewGuid();
    Guid::SetSeed(99);
    EXPECT_EQ(Guid::NewGuid(), a);
    EXPECT_EQ(Guid::NewGuid(), b);
    EXPECT_NE(a, b);
}

TEST(GuidText, IsGuidChecksTheLayout) {
    // The all-zero text passes although its version digit is 0: only length, dashes and lower-case
    // hex digits count.
    const struct { const char* text; bool ok; } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},  // upper case
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
        {"0f8fad5b_d9cb-469f-a165-70867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Guid::IsGuid(c.text), c.ok) << c.text;
}

}  // namespace
}  // namespace engine
