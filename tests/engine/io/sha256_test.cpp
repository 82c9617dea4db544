/*
 * Checks digests of known messages, then that feeding a text in pieces gives the same result as
 * hashing it at once, and last the test for digest text.
 */
#include "engine/io/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Sha256Test, KnownDigestsAcrossBlockBoundaries) {
    EXPECT_EQ(Sha256::Hex(std::string_view("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex(std::string_view("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // At 56 bytes the padding mark and the 8-byte length no longer fit the 64-byte block, so a
    // second one is needed.
    EXPECT_EQ(Sha256::Hex(std::string_view("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256::Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Fed in pieces that straddle blocks, the digest is the same.
    std::string text(200, 'x');
    Sha256 s;
    // 200 bytes make 28 pieces of 7 and a last one of 4.
    for (size_t i = 0; i < text.size(); i += 7)
        s.Update({reinterpret_cast<const std::uint8_t*>(text.data()) + i, std::min<size_t>(7, text.size() - i)});
    auto d = s.Final();
    std::string hex;
    for (auto b : d) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
    EXPECT_EQ(hex, Sha256::Hex(text));
    EXPECT_TRUE(IsSha256Hex(hex));
    // 63 digits are too few; the next text has the right length but no hex digits.
    EXPECT_FALSE(IsSha256Hex(hex.substr(1)));
    EXPECT_FALSE(IsSha256Hex(std::string(64, 'g')));
}

}  // namespace
}  // namespace engine
