/*
 * Checks Base64 encoding and strict decoding against known pairs, a round trip over all byte
 * values and a list of malformed texts.
 */
#include "engine/io/base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Known {
    const char* bytes;
    const char* text;
};

// The lengths 0 to 6 go through each padding case twice; the 0xFF row brings out the "/" of the
// standard alphabet.
const Known kKnown[] = {
    {"", ""},           {"f", "Zg=="},          {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"},
    {"{\"unlocked\":[]}", "eyJ1bmxvY2tlZCI6W119"},
};

TEST(Base64Test, EncodesAndDecodesKnownValues) {
    for (const auto& k : kKnown) {
        EXPECT_EQ(Base64::Encode(std::string_view(k.bytes)), k.text);
        EXPECT_EQ(Base64::DecodeToString(k.text), k.bytes) << k.text;
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    // Lengths 256 down to 252 leave remainders 1, 0, 2, 1 and 0 when divided by 3, so each kind of
    // padding occurs.
    for (size_t n = 0; n <= 4; ++n) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << n;
    }
}

TEST(Base64Test, StrictDecodingRefusesAnythingElse) {
    // "Zh==" and "Zm9=" have correct padding but set bits that the decoded bytes would drop.
    // Accepting them would give several texts for the same bytes.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm8=Zm8=", "Zm 9v", "Zm9v\n", "Zm9-",
                            "Zm9_", "Zh==", "Zm9=", "=Zm9", "Zm=v", "\xC3\xA9\xC3\xA9"})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace engine
