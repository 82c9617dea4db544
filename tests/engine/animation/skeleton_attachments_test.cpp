// Attachment shapes in skeleton files: regions and points per skin, slot colours, which shape
// a slot shows under a skin, and the faults that cost one attachment but not the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/skeleton.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/png_files.h"
#include "engine/render/texture_files.h"

namespace engine {
namespace {

// A small figure with two skins that the first two tests parse into shared SkeletonData, each then
// posing its own Skeleton on top. A slot holds an attachment name, and ShownAttachment turns that
// name into a shape through the current skin, then the default one. The later tests use their own
// short JSON with a fixture that supplies a real texture, and check that a faulty attachment is
// logged and left out while the rest loads.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "ff800080"},
            {"name": "hand", "bone": "arm", "attachment": "open", "color": {"r": 0.5, "a": 0.25}},
            {"name": "muzzle", "bone": "arm", "attachment": "tip"},
            {"name": "costume", "bone": "root"}],
  "skins": {
    "default": {"body": {"body": {"type": "region", "x": 0, "y": 1, "width": 2, "height": 4, "color": "336699"}},
                "hand": {"open": {"x": 0.5, "y": 0, "rotation": 90, "width": 1, "height": 0.5},
                         "fist": {"width": 0.5, "height": 0.5}},
                "muzzle": {"tip": {"type": "point", "x": 2, "y": 0.5, "rotation": 10}},
                "costume": ["cloak"]},
    "RED": {"body": {"body": {"width": 1, "height": 1, "color": {"r": 1, "g": 0, "b": 0}}},
            "hand": {"glove": {"width": 1, "height": 1}}}
  }
})";

TEST(SkeletonAttachmentsTest, RegionsPointsAndSlotColoursAreRead) {
    auto data = SkeletonData::Parse(kFigure, "figure.json");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasRegions());
    Skeleton skeleton(data);
    const Slot& body = *skeleton.FindSlot("body");
    const AttachmentShape* shape = skeleton.ShownAttachment(body);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->type, AttachmentType::Region);
    EXPECT_FLOAT_EQ(shape->height, 4.f);
    // "336699" has 0x99 as its blue pair.
    EXPECT_NEAR(shape->color.b, 0x99 / 255.f, 1e-6f);
    // "ff800080" is read as red, green, blue, alpha, so green and alpha are both 0x80.
    EXPECT_NEAR(body.color().g, 0x80 / 255.f, 1e-6f);
    EXPECT_NEAR(body.color().a, 0x80 / 255.f, 1e-6f);
    const Slot& hand = *skeleton.FindSlot("hand");
    EXPECT_FLOAT_EQ(hand.color().r, 0.5f);
    // The hand's colour object gives only r and a, and an absent channel counts as 1.
    EXPECT_FLOAT_EQ(hand.color().g, 1.f);
    EXPECT_FLOAT_EQ(hand.color().a, 0.25f);
    const AttachmentShape* tip = skeleton.ShownAttachment(*skeleton.FindSlot("muzzle"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->type, AttachmentType::Point);
    EXPECT_FLOAT_EQ(tip->rotation, 10.f);

    // Regions sit in their bone's world transform: the arm is turned a quarter at (1, 0), the
    // hand turned a further quarter, so its 1 x 0.5 box lies flat around (1, 0.5).
    Vector2 c[4];
    // No UpdateWorldTransform call comes first, so this relies on a new skeleton already having
    // the world transforms of its setup pose.
    Skeleton::RegionCorners(hand, *skeleton.ShownAttachment(hand), c);
    // Taking the minimum and maximum of all four corners keeps the check independent of corner
    // order.
    Vector2 mn = Vector2::Min(Vector2::Min(c[0], c[1]), Vector2::Min(c[2], c[3]));
    Vector2 mx = Vector2::Max(Vector2::Max(c[0], c[1]), Vector2::Max(c[2], c[3]));
    EXPECT_NEAR(mn.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mx.x, 1.5f, 1e-5f);
    EXPECT_NEAR(mn.y, 0.25f, 1e-5f);
    EXPECT_NEAR(mx.y, 0.75f, 1e-5f);
    // The box around every region shown: the body's (-1..1, -1..3) and the hand's.
    ASSERT_TRUE(skeleton.RegionBounds(mn, mx));
    // The body region is 2 x 4 around (0, 1), which gives the left edge -1 and the top 3. The
    // right edge 1.5 comes from the hand.
    EXPECT_NEAR(mn.x, -1, 1e-5f);
    EXPECT_NEAR(mx.x, 1.5f, 1e-5f);
    EXPECT_NEAR(mx.y, 3, 1e-5f);
    // Animations tint slots; the setup pose gives back the authored colour.
    skeleton.FindSlot("hand")->SetColor(Color::white());
    skeleton.SetSlotsToSetupPose();
    // White would have left alpha at 1, so 0.25 can only come from the file.
    EXPECT_FLOAT_EQ(skeleton.FindSlot("hand")->color().a, 0.25f);
}

TEST(SkeletonAttachmentsTest, SkinsChooseTheShapeAndMissingNamesWarnOnce) {
    auto data = SkeletonData::Parse(kFigure, "figure.json");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    // Started after parsing, so only warnings from the lookups below are counted.
    LogCapture capture;
    const Slot& body = *skeleton.FindSlot("body");
    const Slot& hand = *skeleton.FindSlot("hand");
    ASSERT_TRUE(skeleton.SetSkin("RED"));
    EXPECT_FLOAT_EQ(skeleton.ShownAttachment(body)->width, 1.f);  // the skin's own
    EXPECT_FLOAT_EQ(skeleton.ShownAttachment(hand)->width, 1.f);  // the default skin's "open"
    // The name is accepted although only RED has a shape for it.
    EXPECT_TRUE(skeleton.SetAttachment("hand", "glove"));
    EXPECT_NE(skeleton.ShownAttachment(hand), nullptr);
    // Changing the skin keeps the name in the slot, so the hand still asks for "glove" under a
    // skin that has none.
    ASSERT_TRUE(skeleton.SetSkin("default"));
    // Width 2 is the default skin's body, while RED's is 1.
    EXPECT_FLOAT_EQ(skeleton.ShownAttachment(body)->width, 2.f);
    // "glove" is RED's alone: nothing to draw, and one warning however often it is asked for.
    EXPECT_EQ(skeleton.ShownAttachment(hand), nullptr);
    EXPECT_EQ(skeleton.ShownAttachment(hand), nullptr);
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "\"glove\""));
    // A name the skin lists without a shape (a costume to come) draws nothing, quietly.
    EXPECT_TRUE(skeleton.SetAttachment("costume", "cloak"));
    EXPECT_EQ(skeleton.ShownAttachment(*skeleton.FindSlot("costume")), nullptr);
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
    // Another skeleton of the same data warns for itself.
    Skeleton other(data);
    other.SetAttachment("hand", "glove");
    // Null shows that the name was accepted: had it been refused, the hand would still show
    // "open".
    EXPECT_EQ(other.ShownAttachment(*other.FindSlot("hand")), nullptr);
    EXPECT_EQ(capture.Count(LogType::Warning), 2);
}

// One fault per row. The attachment text is pasted into the default skin after a valid "body"
// entry, and the fragment must appear in the logged error.
struct BadAttachment {
    const char* name;
    const char* attachment;  // the "hand" attachment "bad" of slot "hand", or a whole skin entry
    const char* fragment;
};
// Names the row in GoogleTest's output, and is found only while it shares the struct's namespace.
void PrintTo(const BadAttachment& c, std::ostream* os) { *os << c.name; }

// Points the application's data path at a temporary folder holding one small texture, and puts the
// old path back afterwards. The path is global state, so leaving it changed would affect later
// tests in the same process.
class BadAttachmentTest : public ::testing::TestWithParam<BadAttachment> {
protected:
    void SetUp() override {
        // A 4 x 2 picture for the texture cases.
        dir_ = std::filesystem::temp_directory_path() / ("tavlin_attach_" + std::to_string(::getpid()));
        // The process id in the folder name keeps test processes running at the same time out of
        // each other's files.
        std::filesystem::create_directories(dir_ / "textures");
        // Four bytes for each of the 4 x 2 pixels, all 255, makes an opaque white picture.
        ASSERT_TRUE(WritePng((dir_ / "textures" / "strip.png").string(), 4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)));
        // Has to be read before SetDataPath replaces it, since TearDown restores this value.
        oldData_ = Application::dataPath();
        Application::SetDataPath(dir_.string());
        TextureFiles::Clear();
    }
    void TearDown() override {
        Application::SetDataPath(oldData_);
        TextureFiles::Clear();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    std::string oldData_;
};

TEST_P(BadAttachmentTest, IsOneLoggedErrorAndTheFileLoadsWithoutIt) {
    const BadAttachment& c = GetParam();
    // The closing braces added at the end finish the default skin, the skins object and the
    // document, so each row must supply a complete member without a trailing comma.
    std::string text = std::string(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "hand", "bone": "root", "attachment": "bad"}, {"name": "body", "bone": "root", "attachment": "ok"}],
        "skins": {"default": {"body": {"ok": {"width": 1, "height": 1}}, )") + c.attachment + "}}}";
    LogCapture capture;
    auto data = SkeletonData::Parse(text, "figure.json");
    ASSERT_NE(data, nullptr) << text;
    // Exactly one: the hand slot still names "bad" as its setup attachment, and that must not add
    // a second error.
    EXPECT_EQ(capture.Count(LogType::Error), 1) << text;
    EXPECT_TRUE(capture.Contains(LogType::Error, "figure.json")) << text;
    EXPECT_TRUE(capture.Contains(LogType::Error, c.fragment)) << text;
    Skeleton skeleton(data);
    // The valid neighbour in the same skin is still there.
    EXPECT_NE(skeleton.ShownAttachment(*skeleton.FindSlot("body")), nullptr);
    // Slot 0 is the hand, the first in the list. Its attachment name still has an index, but the
    // skin holds no shape for it.
    EXPECT_EQ(data->defaultSkin()->Find(0, skeleton.FindSlot("hand")->attachmentIndex()), nullptr);
}

// Limits are crossed narrowly where that matters: 10001 is just over the 10000 allowed, and 1e39
// is a valid double but beyond float's range of about 3.4e38. The first rect starts at x 2 and is
// 3 wide, so it ends at 5 in a texture 4 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAttachmentTest,
    ::testing::Values(
        BadAttachment{"zero size", R"("hand": {"bad": {"width": 0, "height": 1}})", "skins.default.hand.bad: region size"},
        BadAttachment{"negative size", R"("hand": {"bad": {"width": 1, "height": -2}})", "skins.default.hand.bad: region size"},
        BadAttachment{"absent size", R"("hand": {"bad": {"x": 1}})", "region size"},
        BadAttachment{"absurd size", R"("hand": {"bad": {"width": 10001, "height": 1}})", "at most 10000"},
        BadAttachment{"beyond float", R"("hand": {"bad": {"width": 1e39, "height": 1}})", "\"width\" is not finite"},
        BadAttachment{"not a number", R"("hand": {"bad": {"width": "wide", "height": 1}})", "\"width\" is not a number"},
        BadAttachment{"unknown type", R"("hand": {"bad": {"type": "mesh", "width": 1, "height": 1}})", "\"mesh\""},
        BadAttachment{"bad colour", R"("hand": {"bad": {"width": 1, "height": 1, "color": "red"}})", "not a colour"},
        BadAttachment{"rect outside its texture",
                      R"("hand": {"bad": {"width": 1, "height": 1, "texture": "strip", "rect": {"x": 2, "y": 0, "width": 3, "height": 2}}})",
                      "outside texture \"strip\" (4 x 2)"},
        BadAttachment{"rect below its texture",
                      R"("hand": {"bad": {"width": 1, "height": 1, "texture": "strip", "rect": {"x": 0, "y": -1, "width": 1, "height": 1}}})",
                      "outside texture"},
        BadAttachment{"unknown slot", R"("tail": {"bad": {"width": 1, "height": 1}})", "skins.default.tail: unknown slot \"tail\""}));

// TEST_F can use a parameterised fixture as long as nothing calls GetParam. The rect ends at 1 + 3
// = 4, exactly the texture's width, so touching the edge is allowed.
TEST_F(BadAttachmentTest, ARectInsideItsTextureKeepsThePicture) {
    auto data = SkeletonData::Parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": {"default": {"s": {"a": {"width": 1, "height": 1, "texture": "strip", "rect": {"x": 1, "y": 0, "width": 3, "height": 2}},
                                    "b": {"width": 1, "height": 1, "texture": "strip"}}}}})",
                                    "figure.json");
    ASSERT_NE(data, nullptr);
    // The arguments are the slot index and the attachment index. "a" is 0 and "b" is 1, in file
    // order.
    const AttachmentShape* a = data->defaultSkin()->Find(0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->picture, nullptr);
    EXPECT_FLOAT_EQ(a->rect.width, 3.f);
    EXPECT_FLOAT_EQ(data->defaultSkin()->Find(0, 1)->rect.width, 4.f);  // no rect: the whole picture
}

}  // namespace
}  // namespace engine
