// Rich text: sprite tags through sprite-glyph assets, other tags, line counts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

// Links two picture assets: keyboard_ holds "Up" and "Space", while pad_ holds "Action" and falls
// back to keyboard_. A lookup through pad_ reaches all three names; one through keyboard_ misses
// "Action".
class RichTextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SpriteGlyphAsset keys;
        keys.name = "KeyboardKeys";
        keys.glyphs = {{"Up", Sprite::Create("key_w", Rect(0, 0, 64, 64)), 0},
                       {"Space", Sprite::Create("key_space", Rect(0, 0, 128, 64)), 0}};
        keyboard_ = SpriteGlyphAssets::Add(keys);
        SpriteGlyphAsset pad;
        pad.name = "PadButtons";
        pad.glyphs = {{"Action", Sprite::Create("pad_a", Rect(0, 0, 64, 64)), 0}};
        pad.fallbacks = {keyboard_};
        pad_ = SpriteGlyphAssets::Add(pad);
        canvas_ = MakeCanvas("Hud");
    }
    Text* MakeText(const std::string& s, float width = 1000) {
        Text* t = MakeRect("Prompt", canvas_->transform(), {0, 0}, {width, 100})->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
    std::shared_ptr<SpriteGlyphAsset> keyboard_, pad_;
    Canvas* canvas_ = nullptr;
};

TEST_F(RichTextTest, SpriteTagsResolveThroughTheTextsAsset) {
    Text* t = MakeText(R"(Press <sprite name="Up"> to climb)");
    t->spriteAsset = keyboard_;
    const TextLayout& l = t->layout();
    // The tag adds nothing to the parsed text, so the spaces around it meet: 6 characters before
    // it and 9 after make 15. The picture still takes a glyph slot, index 6.
    EXPECT_EQ(l.parsedText, "Press  to climb");
    EXPECT_EQ(l.spriteCount, 1);
    EXPECT_EQ(l.characterCount, 16);  // 15 characters and the picture
    ASSERT_EQ(l.glyphs.size(), 16u);
    EXPECT_EQ(l.glyphs[6].sprite->name, "key_w");
    EXPECT_TRUE(l.missingSprites.empty());
}

struct TagForm {
    const char* text;
    const char* sprite;  // picture the glyph shows
};
void PrintTo(const TagForm& c, std::ostream* os) { *os << c.text; }

class SpriteTagFormTest : public RichTextTest, public ::testing::WithParamInterface<TagForm> {};

TEST_P(SpriteTagFormTest, EveryTagFormFindsItsPicture) {
    Text* t = MakeText(GetParam().text);
    t->spriteAsset = pad_;
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.spriteCount, 1) << GetParam().text;
    EXPECT_EQ(l.glyphs[0].sprite->name, GetParam().sprite);
}

// A glyph is chosen by name, quoted or bare, by name in an asset that the tag itself names, or by
// index, where 0 is the first glyph of pad_. The last form adds upper case and an extra attribute.
INSTANTIATE_TEST_SUITE_P(Forms, SpriteTagFormTest,
                         ::testing::Values(TagForm{R"(<sprite name="Action">)", "pad_a"},
                                           TagForm{"<sprite name=Action>", "pad_a"},
                                           TagForm{R"(<sprite name="Space">)", "key_space"},  // from the fallback
                                           TagForm{R"(<sprite="KeyboardKeys" name="Up">)", "key_w"},
                                           TagForm{"<sprite=0>", "pad_a"},
                                           TagForm{"<sprite index=0>", "pad_a"},
                                           TagForm{R"(<SPRITE name="Action" tint=1>)", "pad_a"}));

TEST_F(RichTextTest, SwappingTheAssetChangesThePictures) {
    Text* t = MakeText(R"(<sprite name="Action">)");
    t->spriteAsset = keyboard_;
    LogCapture log;
    // keyboard_ has neither "Action" nor a fallback, so the tag yields no glyph. The capture must
    // exist before this first layout() call to see the warning.
    EXPECT_EQ(t->layout().spriteCount, 0);
    EXPECT_EQ(t->layout().missingSprites, (std::vector<std::string>{"Action"}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Action"));
    t->spriteAsset = pad_;
    EXPECT_EQ(t->layout().spriteCount, 1);
    // An asset filled in later under the same name reaches texts that already hold it.
    SpriteGlyphAsset more = *keyboard_;
    more.glyphs.push_back({"Action", Sprite::Create("key_e", Rect(0, 0, 64, 64)), 0});
    // The returned handle is not used. The checks below go through the old keyboard_ pointer, so
    // they pass only if Add updates the asset already registered under that name.
    SpriteGlyphAssets::Add(more);
    t->spriteAsset = keyboard_;
    ASSERT_EQ(t->layout().spriteCount, 1);
    EXPECT_EQ(t->layout().glyphs[0].sprite->name, "key_e");
}

TEST_F(RichTextTest, OtherTagsAndLiterals) {
    Text* t = MakeText("<b>Bold</b> <color=#ff0000>red</color> <unknown> <noparse><b></noparse> a<br>b");
    const TextLayout& l = t->layout();
    EXPECT_EQ(l.parsedText, "Bold red <unknown> <b> a\nb");
    // "Bold " takes glyphs 0 to 4, so glyph 5 is the "r" of "red".
    EXPECT_EQ(l.glyphs[5].color, Color::red());
    EXPECT_EQ(l.glyphs[0].color, Color::white());
    EXPECT_EQ(l.lineCount, 2);
    t->richText = false;
    EXPECT_EQ(t->GetParsedText(), "<b>Bold</b> <color=#ff0000>red</color> <unknown> <noparse><b></noparse> a<br>b");
}

TEST_F(RichTextTest, LineCountIsGlyphsTimesAdvanceAgainstWidth) {
    FontAsset f;
    f.name = "Body";
    f.averageAdvance = 0.5f;
    auto font = FontAssets::Add(f);
    // 20 glyphs of 10 units (size 20): 200 units of text.
    struct Case {
        float width;
        bool wrap;
        int lines;
    } cases[] = {{1000, true, 1}, {200, true, 1}, {199, true, 2}, {70, true, 3}, {70, false, 1}, {0, true, 1}};
    // The count is text width over rect width, rounded up: 200 / 70 gives 3, 200 fits exactly, and
    // 199 spills onto a second line. Width 0 gives one line, as if wrapping were off.
    for (const Case& c : cases) {
        Text* t = MakeText("abcdefghij klmnopqrs", c.width);
        t->font = font;
        t->fontSize = 20;
        t->enableWordWrapping = c.wrap;
        EXPECT_EQ(t->lineCount(), c.lines) << "width " << c.width;
    }
    Text* two = MakeText("abc\ndef", 20);  // 3 glyphs of 10 units in 20: two lines each
    two->font = font;
    two->fontSize = 20;
    // Rounding up is done for each paragraph: 30 / 20 gives 2, twice. Rounding the joined 60 units
    // would give 3.
    EXPECT_EQ(two->lineCount(), 4);
    EXPECT_EQ(MakeText("")->lineCount(), 0);
}

TEST_F(RichTextTest, OddInputStaysSane) {
    Text* narrow = MakeText("abc", 0.001f);
    EXPECT_EQ(narrow->lineCount(), 3);  // one glyph a line at most
    Text* nan = MakeText("abc");
    nan->fontSize = std::nanf("");
    // A NaN size makes every ordered comparison false and has no integer value, so one line is the
    // expected fallback.
    EXPECT_EQ(nan->lineCount(), 1);
    Text* tags = MakeText("<sprite=99999999999><color=#zz>x<alpha=#><sprite name=\"\"><");
    tags->spriteAsset = pad_;
    // Bad values drop the whole tag when its name is known, whereas <unknown> in
    // OtherTagsAndLiterals stays as text. The sprite index here does not fit in 32 bits, and the
    // final "<" is never closed, so it counts as a character.
    EXPECT_EQ(tags->GetParsedText(), "x<");
    EXPECT_EQ(tags->layout().spriteCount, 0);
}

TEST_F(RichTextTest, LayoutFollowsChanges) {
    Text* t = MakeText("one", 1000);
    EXPECT_EQ(t->characterCount(), 3);
    t->SetText("three");
    EXPECT_EQ(t->characterCount(), 5);
    // The resize goes through the transform, not the text, so the layout has to notice changes of
    // its rect as well.
    t->transform()->SetSizeDelta({10, 100});
    EXPECT_GT(t->lineCount(), 1);
}

TEST_F(RichTextTest, RightToLeftReversesEachLine) {
    Text* t = MakeText("abc\nde");
    t->isRightToLeftText = true;
    const TextLayout& l = t->layout();
    std::string order;
    // A line break is a glyph of its own and keeps its place. Reversing the whole text would give
    // "ed|cba" instead.
    for (auto& g : l.glyphs) order += g.lineBreak ? '|' : static_cast<char>(g.ch);
    EXPECT_EQ(order, "cba|ed");
}

TEST_F(RichTextTest, OutlineAndAlpha) {
    Text* t = MakeText("hi");
    t->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(t->color.a, 0.5f);
    t->SetOutlineWidth(0.2f);
    EXPECT_FLOAT_EQ(t->fontMaterial()->GetFloat("_OutlineWidth"), 0.2f);
    t->fontMaterial()->SetFloat("_OutlineWidth", 0.3f);
    EXPECT_FLOAT_EQ(t->outlineWidth(), 0.3f);
    // The font's shared material is untouched.
    EXPECT_FALSE(t->fontOrDefault().material->HasProperty("_OutlineWidth"));
}

}  // namespace
}  // namespace engine::test
