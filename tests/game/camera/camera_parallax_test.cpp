// Parallax layers, the tiling repeater and pixel-perfect sprites.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/follow/pelvorn_parallax.h"
#include "game/camera/follow/pelvorn_pixel_perfect.h"
#include "game/camera/follow/pelvorn_pixel_perfect_sprite.h"
#include "game/camera/follow/pelvorn_repeater.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

using CameraParallaxTest = CameraExtensionTest;

TEST_F(CameraParallaxTest, LayerCamerasTravelTheirShareOfTheCameraAndMarkedObjectsArePlacedByIt) {
    // Render layer 8 belongs to a layer at half speed; layer 9 to none.
    engine::GameObject* hills = engine::GameObject::Create("Hills");
    // The layer's mask of 256 is 1 << 8, so it takes in render layer 8 and leaves out the house on
    // 9.
    hills->SetLayer(8);
    hills->transform()->SetPosition({10, 4, 5});
    hills->AddComponent<PelvornParallaxObject>();
    engine::GameObject* house = engine::GameObject::Create("House");
    house->SetLayer(9);
    house->transform()->SetPosition({10, 4, 5});
    house->AddComponent<PelvornParallaxObject>();
    // Both objects exist before the camera does, and their positions are checked with no Step in
    // between.
    Pelvorn* cam = MakeFollowCamera(
        {.pelvornFields = R"({"VerticalFollowSmoothness": 0})",
         .components = {R"({"type": "PelvornParallax", "fields": {"ParallaxLayers": [
             {"ParallaxCamera": {"$ref": "far-camera"}, "Speed": 0.5, "LayerMask": 256}]}})"},
         .objects = {R"({"id": "far", "name": "Far", "transform": {"position": [0, 0, -10]}, "components": [
             {"type": "Camera", "id": "far-camera", "fields": {"orthographic": true, "orthographicSize": 5}}]})"}});
    auto* parallax = cam->GetComponent<PelvornParallax>();
    engine::Camera* far = parallax->ParallaxLayers[0].ParallaxCamera.get();
    ASSERT_NE(far, nullptr);
    // With the camera at the origin, x and y are multiplied by the speed, 10 x 0.5 and 4 x 0.5,
    // and z is kept.
    EXPECT_EQ(hills->transform()->position(), (engine::Vector3{5, 2, 5}));
    EXPECT_EQ(house->transform()->position(), (engine::Vector3{10, 4, 5})) << "in no layer";

    cam->AddCameraTarget(Point(30, 6));
    Step(40);
    const engine::Vector3 p = cam->transform()->position();
    // Makes sure that the camera has really travelled; at 0 the products below would hold at any
    // speed.
    EXPECT_GT(p.x, 20);
    EXPECT_FLOAT_EQ(far->transform()->position().x, p.x * 0.5f);
    EXPECT_FLOAT_EQ(far->transform()->position().y, p.y * 0.5f);
    EXPECT_FLOAT_EQ(far->transform()->position().z, p.z);
    cam->UpdateScreenSize(7, 0, EaseType::Linear, true);
    Step();
    EXPECT_FLOAT_EQ(far->orthographicSize, 6) << "5 + (7 - 5) x 0.5";

    // Switched off, a layer moves at speed 1, in step with the camera.
    parallax->ToggleParallax(false, 0, EaseType::Linear);
    Step();
    EXPECT_FLOAT_EQ(far->transform()->position().x, cam->transform()->position().x) << "no time: at once";
    // Switching on again brings back the layer's own speed, so that value has to outlast the time
    // off. Going from 1 to 0.5 over one second, it is at 0.75 after 15 frames and exactly 0.5 once
    // the second is over.
    parallax->ToggleParallax(true, 1, EaseType::Linear);
    Step(15);
    EXPECT_NEAR(parallax->ParallaxLayers[0].Speed, 0.75f, 1e-4f);
    Step(20);
    EXPECT_EQ(parallax->ParallaxLayers[0].Speed, 0.5f);

    cam->Rect({0, 0, 0.5f, 1});
    EXPECT_EQ(far->rect.width, 0.5f) << "the layers share the camera's viewport";
    EXPECT_EQ(cam->Rect().width, 0.5f);
}

class CameraRepeaterTest : public CameraExtensionTest {
protected:
    // The camera's view is 17.8 x 10 around (0, 0); cells are 2 x 2 around the tile at the origin.
    PelvornRepeater* Repeater(const std::string& fields) {
        // `fields` is pasted into the JSON right after ObjectToRepeat, so text that isn't empty
        // has to begin with a comma.
        Pelvorn* cam = MakeFollowCamera(
            {.components = {R"({"type": "PelvornRepeater", "fields": {"ObjectToRepeat": {"$ref": "tile"})" + fields + "}}"},
             .objects = {R"({"id": "tile", "name": "Tile", "transform": {"position": [0, 0, 0]}})"}});
        Step();
        return cam->GetComponent<PelvornRepeater>();
    }
    // Collects the cells that are in use and checks on the way that no two copies share a cell and
    // that each copy stands at twice its grid position.
    static std::set<std::pair<int, int>> Cells(const PelvornRepeater& r) {
        std::set<std::pair<int, int>> cells;
        for (const RepeatedObject& copy : r.copies()) {
            // MaxValue marks a copy that holds no cell at present; it still counts in copies().
            if (copy.GridPos == IntPoint::MaxValue) continue;
            EXPECT_TRUE(cells.insert({copy.GridPos.x, copy.GridPos.y}).second) << copy.GridPos.ToString();
            EXPECT_EQ(copy.Transform->position(),
                      (engine::Vector3{2.f * copy.GridPos.x, 2.f * copy.GridPos.y, 0}));
        }
        return cells;
    }
};

TEST_F(CameraRepeaterTest, CopiesCoverTheCellsInViewOnTheAxesThatRepeat) {
    // Columns -4..5 and rows -2..3 meet the view.
    struct Case {
        const char* fields;
        size_t cells;
        std::pair<int, int> first, last;
    };
    // Ten columns by six rows make 60 cells. With one axis off, only row 0 or column 0 is left,
    // hence 10 and 6.
    for (Case c : {Case{"", 60, {-4, -2}, {5, 3}}, Case{R"(, "RepeatVertical": false)", 10, {-4, 0}, {5, 0}},
                   Case{R"(, "RepeatHorizontal": false)", 6, {0, -2}, {0, 3}}}) {
        SCOPED_TRACE(c.fields);
        SetUp();
        PelvornRepeater* repeater = Repeater(c.fields);
        const auto cells = Cells(*repeater);
        EXPECT_EQ(cells.size(), c.cells);
        EXPECT_EQ(repeater->copies().size(), c.cells);
        // The set sorts by column and then by row, so its ends are the lowest and highest corners
        // of the block.
        EXPECT_EQ(*cells.begin(), c.first);
        EXPECT_EQ(*cells.rbegin(), c.last);
        EXPECT_EQ(repeater->copies()[0].Transform->gameObject()->name(), "Tile") << "the tile itself is cell (0, 0)";
    }
}

TEST_F(CameraRepeaterTest, CopiesThatLeaveTheViewServeTheCellsThatEnterIt) {
    PelvornRepeater* repeater = Repeater("");
    Pelvorn* cam = repeater->GetComponent<Pelvorn>();
    // Four units are two cells, so the columns in view go from -4..5 to -2..7: column 7 comes in
    // and column -3 drops out, while the number of cells stays at 60.
    cam->MoveCameraInstantlyToPosition({4, 0, 0}, true, false, false);
    Step();
    const auto cells = Cells(*repeater);
    EXPECT_EQ(repeater->copies().size(), 60u) << "no new copies";
    EXPECT_EQ(cells.size(), 60u);
    EXPECT_TRUE(cells.count({7, 3}));
    EXPECT_FALSE(cells.count({-3, 0}));
    repeater->RepeatVertical(false);
    // Read with no Step after the change, so the setter itself has to lay the copies out again.
    EXPECT_EQ(Cells(*repeater).size(), 10u) << "laid out afresh";
}

TEST_F(CameraRepeaterTest, WithoutAnObjectOrWithACellOfNoSizeNothingIsRepeated) {
    engine::LogCapture log;
    Pelvorn* cam = MakeFollowCamera({.components = {R"({"type": "PelvornRepeater"})"}});
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Pelvorn Repeater extension - No ObjectToRepeat defined!"));
    EXPECT_TRUE(cam->GetComponent<PelvornRepeater>()->copies().empty());
    SetUp();
    // A second capture, opened before the repeater is built, so that the warning found in it
    // belongs to the cell of zero width.
    engine::LogCapture sizeLog;
    EXPECT_TRUE(Repeater(R"(, "ObjectSize": {"x": 0, "y": 2})")->copies().empty());
    EXPECT_TRUE(sizeLog.Contains(engine::LogType::Warning, "ObjectSize"));
}

TEST_F(CameraExtensionTest, APixelPerfectSpriteSnapsToTheGridAndTakesWholeArtPixels) {
    // A grid of 1/32: pixel-perfect snaps movement to art pixels.
    Pelvorn* cam = MakeFollowCamera({.components = {R"({"type": "PelvornPixelPerfect", "fields": {"SnapMovementToGrid": true}})"}});
    struct Case {
        int spriteScale;
        bool moving;
        float scale;
        float laterX;  // where a move to (0.3, 0) ends
    };
    // Snapping takes the nearest multiple of 1/32: 1.01 is 32.32 steps and goes to 1, 0.49 goes to
    // 0.5, and 0.3 is 9.6 steps and goes to 0.3125. The sprite has 100 pixels to a unit, so one
    // art pixel needs a scale of 100 / 32 = 3.125; 2 doubles that, -2 halves it, and 0 leaves the
    // scale alone. An object that doesn't move is aligned only at the start, so its later 0.3
    // stays.
    for (Case c : {Case{2, true, 6.25f, 0.3125f}, Case{-2, true, 1.5625f, 0.3125f},
                   Case{0, false, 1, 0.3f}}) {
        SCOPED_TRACE(c.spriteScale);
        engine::GameObject* o = engine::GameObject::Create("Sprite");
        // Inactive until the camera and the settings are in place, because the sprite aligns and
        // scales itself when it starts.
        o->SetActive(false);
        o->transform()->SetPosition({1.01f, 0.49f, 0});
        o->transform()->SetLocalScale({-1, 1, 1});
        o->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create("s", {0, 0, 100, 100}, {0.5f, 0.5f}, 100));
        auto* sprite = o->AddComponent<PelvornPixelPerfectSprite>();
        sprite->pelvorn = cam;
        sprite->SpriteScale = c.spriteScale;
        sprite->IsAMovingObject = c.moving;
        o->SetActive(true);
        Step();
        EXPECT_EQ(o->transform()->position(), (engine::Vector3{1, 0.5f, 0})) << "aligned when it starts";
        EXPECT_EQ(o->transform()->localScale(), (engine::Vector3{-c.scale, c.scale, 1})) << "the facing kept";
        o->transform()->SetPosition({0.3f, 0, 0});
        Step();
        EXPECT_FLOAT_EQ(o->transform()->position().x, c.laterX);
        // Taken while the sprite still exists. After the destruction it serves only as the value
        // to look up, and false means that the camera no longer had it.
        IPostMover* hook = sprite;
        engine::DestroyNow(o);
        EXPECT_FALSE(cam->RemovePostMover(hook)) << "it left the camera when destroyed";
    }
}

}  // namespace
}  // namespace tavlin::test
