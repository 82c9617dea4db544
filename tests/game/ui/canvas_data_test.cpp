// The action-graph canvas data: boxes per gameplay action, the holder, and its place in scenes
// (an editor-only object that never reaches play).
#include "game/ui/canvas_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene_data.h"
#include "engine/scene/scene_manager.h"
#include "game/scripting/flow_actions.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

// Adds nothing to the root fixture; the name only groups the tests.
class CanvasDataTest : public RootTest {};

// Building the canvas makes boxes for the two actions and skips the holder script between them.
// Validate then finds that script without a box, adds one and returns false, so false here means
// the data had to be changed, and the count goes from 2 to 3.
TEST_F(CanvasDataTest, OneScatteredBoxPerGameplayActionAndTheHolderKeepsOnePerOwner) {
    EXPECT_THROW(CanvasData(nullptr), std::invalid_argument);
    engine::GameObject* owner = engine::GameObject::Create("Chain");
    owner->AddComponent<GA_Multiple_Outputs>();
    owner->AddComponent<CanvasHolder>();  // a script, not an action
    owner->AddComponent<GA_Multiple_Outputs>();
    CanvasData canvas(owner);
    ASSERT_EQ(canvas.glyphs.size(), 2u);
    EXPECT_EQ(canvas.glyphs[1].rect, engine::Rect(200, 200, 300, 300));
    EXPECT_EQ(canvas.glyphs[0].header, "GA_Multiple_Outputs");
    EXPECT_FALSE(canvas.Validate());
    EXPECT_EQ(canvas.glyphs.size(), 3u) << "the other script gets a box";
    EXPECT_TRUE(canvas.glyphs[0].Validate());
    // A box made without a script is not valid.
    EXPECT_FALSE(Glyph().Validate());

    EXPECT_FALSE(CanvasHolder::SaveCanvasDataToScene(nullptr));
    EXPECT_TRUE(CanvasHolder::SaveCanvasDataToScene(&canvas));
    // Saving the same canvas again must replace the first entry, not add a second one for the same
    // owner.
    EXPECT_TRUE(CanvasHolder::SaveCanvasDataToScene(&canvas));
    ASSERT_NE(CanvasHolder::instance(), nullptr);
    EXPECT_EQ(CanvasHolder::instance()->canvases.size(), 1u);
    EXPECT_EQ(CanvasHolder::GetCanvasDataOnScene(owner)->glyphs.size(), 3u);
}

// The EditorOnly tag on the object keeps it out of play, although its component is registered and
// has saved canvases.
TEST_F(CanvasDataTest, AHolderInASceneFileNeverReachesPlay) {
    auto data = engine::SceneData::Parse(R"({"name": "s", "objects": [
        {"id": "h", "name": "CanvasHolder", "tag": "EditorOnly",
         "components": [{"type": "CanvasHolder", "fields": {"canvases": [{"name": "Chain", "scale": 2}]}}]}]})",
                                         "s.json");
    engine::SceneManager::LoadSceneData(data, 5, engine::LoadSceneMode::Single);
    // After a frame the scene has loaded, so a missing instance isn't just a load still under way.
    Step();
    EXPECT_EQ(CanvasHolder::instance(), nullptr);
}

}  // namespace
}  // namespace tavlin::test
