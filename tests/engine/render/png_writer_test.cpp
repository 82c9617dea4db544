// Screenshot files: a valid PNG whose stored image data gives back the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/math/crc32.h"
#include "engine/render/png_writer.h"

namespace engine {
namespace {

// Takes a written PNG apart with a small reader of its own and compares the result with the source
// pixels. ImageData() walks the chunks and joins the IDAT bytes, Inflate() unpacks the zlib stream
// they form, and the test then steps over the filter byte of each row. Be32() reads the big-endian
// numbers used for lengths, sizes and sums; it checks no bounds, so four bytes must be there. Only
// stored blocks are understood, so a writer that compressed its data would fail here.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Walks the chunks, checks every CRC, and returns the IDAT bytes.
std::vector<uint8_t> ImageData(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    std::vector<uint8_t> idat;
    size_t at = 8;
    // A chunk is 4 bytes of length, 4 of type, len of data and 4 of CRC, so 12 bytes is the
    // smallest. The walk starts at 8, past the signature.
    while (at + 12 <= png.size()) {
        uint32_t len = Be32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes from
        // at + 4.
        std::string_view typed(reinterpret_cast<const char*>(png.data() + at + 4), len + 4);
        EXPECT_EQ(Crc32Unsigned(typed), Be32(png, at + 8 + len)) << type;
        if (type == "IHDR") {
            width = Be32(png, at + 8);
            height = Be32(png, at + 12);
        }
        if (type == "IDAT") idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        at += 12 + len;
    }
    // The last chunk must end exactly at the end of the file; trailing bytes show up here.
    EXPECT_EQ(at, png.size());
    return idat;
}

// Undoes stored deflate blocks and checks the Adler-32 sum.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& z) {
    std::vector<uint8_t> out;
    // Steps over the two-byte zlib header.
    size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= z.size()) {
        // A stored block starts with 5 bytes: one with the last-block flag in its lowest bit and
        // the type above it, then the length and its complement, both little-endian.
        last = z[at] & 1;
        EXPECT_EQ(z[at] >> 1, 0) << "only stored blocks";
        size_t len = z[at + 1] | (z[at + 2] << 8);
        size_t nlen = z[at + 3] | (z[at + 4] << 8);
        EXPECT_EQ(len ^ 0xFFFF, nlen);
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // After the last block, at stands on the Adler-32 sum, which is big-endian, unlike the block
    // lengths.
    EXPECT_EQ(Be32(z, at), (b << 16) | a);
    return out;
}

TEST(PngWriterTest, PixelsRoundTrip) {
    // Wide enough that the image data needs more than one stored block.
    const int w = 200, h = 120;
    std::vector<uint8_t> rgba(w * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> png = EncodePng(w, h, rgba);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> raw = Inflate(ImageData(png, width, height));
    EXPECT_EQ(width, uint32_t(w));
    EXPECT_EQ(height, uint32_t(h));
    // One filter byte goes before each row: (200 * 4 + 1) * 120 = 96,120 bytes, more than the
    // 65,535 a stored block can hold.
    ASSERT_EQ(raw.size(), size_t((w * 4 + 1) * h));
    for (int y = 0; y < h; ++y) {
        // Filter type 0 leaves the row as it is, so its bytes can be compared directly.
        EXPECT_EQ(raw[y * (w * 4 + 1)], 0);
        ASSERT_TRUE(std::equal(rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4, raw.begin() + y * (w * 4 + 1) + 1));
    }
}

TEST(PngWriterTest, RefusesMissingPixels) {
    EXPECT_TRUE(EncodePng(0, 4, {}).empty());
    EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty());
}

}  // namespace
}  // namespace engine
