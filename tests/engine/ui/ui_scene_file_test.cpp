// Rendering and UI components read from scene files through their registered fields.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/register_render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

// Registers the render and UI component types before each test, because LoadSceneText is given
// components by type name, such as "Camera" or "Button", and has to find them.
class UiSceneFileTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterRenderComponents();
        RegisterUiComponents();
    }
};

// Five objects that cover the different ways a field can be written: plain values, enums as
// numbers, nested objects, and a "$ref" to a component id. A sprite appears both as a full object
// (the lamp) and as a bare name (the "Action" glyph). In this raw string the \" reaches the JSON
// parser as it stands and becomes a quote inside the text.
constexpr const char* kScene = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera",
   "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fields": {"orthographicSize": 7.5, "depth": -1, "clearFlags": 3,
                   "backgroundColor": {"r": 0, "g": 0, "b": 0}, "rect": {"x": 0, "y": 0, "width": 1, "height": 1}}}]},
  {"id": "lamp", "name": "Lamp",
   "components": [{"type": "SpriteRenderer", "fields": {
       "sprite": {"name": "lamp", "texture": "props", "rect": {"x": 0, "y": 0, "width": 50, "height": 200},
                  "pivot": {"x": 0.5, "y": 0}, "pixelsPerUnit": 100},
       "color": {"r": 1, "g": 0.5, "b": 0.5, "a": 0.5}, "flipX": true, "sortingLayerName": "Default",
       "sortingOrder": 4, "material": {"shader": "Sprites/Default", "floats": {"_FillAlpha": 0.25}}}}]},
  {"id": "menu", "name": "Menu", "ui": true,
   "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}},
                  {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": {"x": 1920, "y": 1080},
                                                      "matchWidthOrHeight": 0.5}}]},
  {"id": "play", "name": "Play", "ui": true, "parent": "menu",
   "components": [{"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0}}},
                  {"type": "Button", "id": "play.button", "fields": {"interactable": true,
                   "navigation": {"mode": 4, "selectOnDown": {"$ref": "quit.button"}}}},
                  {"type": "Text", "fields": {"text": "Press <sprite name=\"Action\">", "fontSize": 24,
                   "font": {"name": "Menu", "averageAdvance": 0.6},
                   "spriteAsset": {"name": "Keys", "glyphs": [{"name": "Action", "sprite": "key_space"}]}}}]},
  {"id": "quit", "name": "Quit", "ui": true, "parent": "menu",
   "components": [{"type": "Button", "id": "quit.button", "fields": {"interactable": false}}]}
]})";

TEST_F(UiSceneFileTest, FieldsComeFromTheFile) {
    LogCapture log;
    auto roots = LoadSceneText(kScene);
    // Only the camera, the lamp and the menu are roots; "Play" and "Quit" name the menu as their
    // parent.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
    // The file stores the enum's number, so renumbering CameraClearFlags would change what
    // existing scenes mean. The navigation mode below is stored the same way.
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);

    auto* lamp = GameObject::Find("Lamp")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(lamp->sprite());
    EXPECT_EQ(lamp->sprite()->textureName, "props");
    // Pixels divided by pixelsPerUnit: 50 / 100 wide and 200 / 100 high.
    EXPECT_EQ(lamp->sprite()->worldSize(), Vector2(0.5f, 2));
    EXPECT_TRUE(lamp->flipX());
    EXPECT_EQ(lamp->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(lamp->color().a, 0.5f);
    EXPECT_FLOAT_EQ(lamp->sharedMaterial()->GetFloat("_FillAlpha"), 0.25f);

    GameObject* play = GameObject::Find("Play");
    auto* button = play->GetComponent<Button>();
    EXPECT_EQ(button->navigation.mode, NavigationMode::Explicit);
    // "Quit" comes after "Play" in the file, so the reference can only be resolved once the later
    // object exists.
    EXPECT_EQ(button->navigation.selectOnDown.get(), GameObject::Find("Quit")->GetComponent<Button>());
    EXPECT_FALSE(GameObject::Find("Quit")->GetComponent<Button>()->interactable());
    EXPECT_EQ(play->GetComponent<RectTransform>()->anchorMax, Vector2(1, 0));

    auto* text = play->GetComponent<Text>();
    EXPECT_FLOAT_EQ(text->glyphAdvance(), 0.6f * 24);
    EXPECT_EQ(text->layout().spriteCount, 1);
    // The tag ends the text, so its picture is the last glyph. The bare string "key_space" has
    // become a sprite of that name.
    EXPECT_EQ(text->layout().glyphs.back().sprite->name, "key_space");

    Canvas* canvas = GameObject::Find("Menu")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    // UiTest sets a 1920 x 1080 screen, equal to the reference resolution, so width and height
    // both give a ratio of 1 and matchWidthOrHeight cannot shift the result.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(UiSceneFileTest, CopiesKeepSpritesAndSettings) {
    auto roots = LoadSceneText(kScene);
    // Find runs before the copy exists, so it returns the loaded lamp. The checks below read the
    // copy.
    GameObject* copy = Instantiate(GameObject::Find("Lamp"), Vector3{3, 0, 0}, Quaternion::identity());
    auto* r = copy->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite());
    EXPECT_EQ(r->sprite()->rect, Rect(0, 0, 50, 200));
    EXPECT_EQ(r->sortingOrder(), 4);
    EXPECT_TRUE(r->flipX());
}

TEST_F(UiSceneFileTest, BadFieldsAreLoggedAndLoadingGoesOn) {
    LogCapture log;
    auto roots = LoadSceneText(R"({"objects": [{"id": "a", "name": "A",
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": 12, "sortingOrder": "x"}},
                       {"type": "Camera", "fields": {"rect": "wide"}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "sprite"));
    EXPECT_TRUE(log.Contains(LogType::Error, "rect"));
    EXPECT_NE(roots[0]->GetComponent<Camera>(), nullptr);
    // The text "x" is no number, so the order stays at 0. The component itself survives its bad
    // fields, as the camera does above.
    EXPECT_EQ(roots[0]->GetComponent<SpriteRenderer>()->sortingOrder(), 0);
}

}  // namespace
}  // namespace engine::test
