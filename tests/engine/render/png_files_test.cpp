// PNG through libpng: screenshots come back pixel for pixel and small, textures load from
// PNG (and still from BMP), damaged pictures are refused.
#include "engine/render/png_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/render/texture_files.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

// Checks PNG encoding and decoding in memory, then the loading of textures by name from the data
// folder. Pattern() supplies bytes that change from one to the next, with i / 13 shifting the
// sequence so that it does not simply repeat every 256 bytes. The encoder reports failure with an
// empty vector, the decoder with an empty result and an error text. The texture test switches the
// global data path to a temporary folder, so it calls TextureFiles::Clear on both sides of its
// lookups and puts the old path back.
std::vector<std::uint8_t> Pattern(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    return rgba;
}

TEST(PngFilesTest, PixelsRoundTrip) {
    const int w = 200, h = 120;
    std::vector<std::uint8_t> rgba = Pattern(w, h);
    std::vector<std::uint8_t> png = EncodePng(w, h, rgba);
    ASSERT_GT(png.size(), 8u);
    // The fixed eight-byte signature that PNG files begin with.
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::string error;
    auto back = DecodePng(png, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->pixels, rgba);
}

TEST(PngFilesTest, AOneColourFrameIsSmall) {
    const int w = 1920, h = 1080;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 40, rgba[i + 1] = 90, rgba[i + 2] = 160, rgba[i + 3] = 255;
    // The raw frame is 1920 * 1080 * 4 = 8,294,400 bytes, so the limit of 102,400 asks for at
    // least 81 to 1; merely storing the pixels would fail.
    EXPECT_LT(EncodePng(w, h, rgba).size(), 100u * 1024);  // 8 MB raw
}

TEST(PngFilesTest, RefusesMissingPixelsAndDamagedFiles) {
    EXPECT_TRUE(EncodePng(0, 4, {}).empty());
    // A 2x2 RGBA picture needs 16 bytes, so this one is a byte short.
    EXPECT_TRUE(EncodePng(2, 2, std::vector<std::uint8_t>(15)).empty());
    std::vector<std::uint8_t> png = EncodePng(16, 16, Pattern(16, 16));
    std::string error;
    // The first half still has a valid signature, so the decoder must notice the missing rest and
    // not just check how the file starts.
    EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>{'B', 'M', 0, 0}, error));
}

TEST(PngFilesTest, TexturesLoadFromPngAndBmp) {
    testing_support::TempFolder data;
    ASSERT_TRUE(Files::CreateDirectories(data / "textures"));
    // 2x2: top row red, green; bottom row blue, half-transparent white.
    std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(WritePng(data / "textures/tiles.png", 2, 2, rgba));
    // The same picture as a 24-bit BMP (rows bottom up, BGR, padded to 4 bytes).
    std::vector<std::uint8_t> bmp{'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                  1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    // The 70 bytes are 54 of headers and two rows of 8, each holding two 3-byte pixels and 2 bytes
    // of padding. The blue and white row comes first because it is the bottom one.
    ASSERT_TRUE(Files::WriteAllBytes(data / "textures/old.bmp", bmp));
    ASSERT_TRUE(Files::WriteAllText(data / "textures/broken.png", "not a picture"));
    std::string oldData = Application::dataPath();
    Application::SetDataPath(data.path());
    // Comes after the path change and before the first Find, so that the lookups start afresh in
    // the temporary folder.
    TextureFiles::Clear();
    LogCapture log;

    // Names carry neither folder nor extension: "tiles" leads to textures/tiles.png and "old" to
    // textures/old.bmp.
    auto png = TextureFiles::Find("tiles");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 2);
    EXPECT_EQ(png->GetPixel(0, 1), Color(1, 0, 0, 1));  // textures count rows from the bottom
    EXPECT_EQ(png->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(png->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_NEAR(png->GetPixel(1, 0).a, 128 / 255.f, 1e-6);
    auto old = TextureFiles::Find("old");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(old->GetPixel(0, 0), Color(0, 0, 1, 1));
    // The file exists but does not decode: Find gives null and leaves a warning with the file
    // name.
    EXPECT_FALSE(TextureFiles::Find("broken"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "broken.png"));

    TextureFiles::Clear();
    Application::SetDataPath(oldData);
}

}  // namespace
}  // namespace engine
