// The background dimming along its curve, short of its last key, and the layers that come back
// from the action that changed them.
#include "game/actions/ga_dim_background.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/camera/image_effects.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

// Runs two dimming actions over the same light, camera and prop. One raises the alpha and moves
// the prop to another layer; the other lowers it and then restores the layers from what the first
// one recorded. The order in which they run is what matters.
class DimBackgroundTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }
};

TEST_F(DimBackgroundTest, TheAlphaFollowsTheCurveShortOfItsLastKeyAndTheLayersComeBackFromTheDimmer) {
    engine::GameObject* pass = engine::GameObject::Create("Light pass");
    auto* light = pass->AddComponent<LightsPP>();
    auto* passGrade = pass->AddComponent<ColorCorrectionLookup>();
    engine::GameObject* others = engine::GameObject::Create("Others camera");
    auto* camera = others->AddComponent<engine::Camera>();
    auto* othersGrade = others->AddComponent<ColorCorrectionLookup>();
    // Starts inactive so that the activation by the dimmer can be seen.
    others->SetActive(false);
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    prop->SetLayer(3);

    auto* dim = engine::GameObject::Create("Dim")->AddComponent<GA_Dim_Background>();
    dim->dimmings.emplace_back(light);
    dim->cameraToRenderOthers = camera;
    dim->objectsToChangeLayer.emplace_back(prop);
    dim->layerToSet = 9;
    // The curve ends at 0.5 seconds while each run below lasts 3, so the alpha is read after the
    // dimming has finished.
    dim->dimmingCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}});
    auto* brighten = engine::GameObject::Create("Brighten")->AddComponent<GA_Dim_Background>();
    brighten->dimmings.emplace_back(light);
    brighten->cameraToRenderOthers = camera;
    brighten->dimmingCurve = engine::AnimationCurve({{0, 1}, {0.5f, 0}});
    brighten->restoreDefaultsOnEnd = true;
    // The layers to restore are taken from this other action, so it must have run first.
    brighten->actionToRestoreFrom = dim;

    {
        // Restoring from a dimmer that never ran: warned, the layers stay.
        engine::LogCapture log;
        brighten->Action(nullptr);
        Step(30, 0.1f);
        EXPECT_TRUE(log.Contains("GA_Dim_Background Brighten: the action to restore the layers from has not run yet"));
    }
    dim->Action(nullptr);
    EXPECT_TRUE(others->activeSelf());
    EXPECT_TRUE(othersGrade->enabled());
    // Colour grading moves from the light pass to the other camera, so one is on while the other
    // is off.
    EXPECT_FALSE(passGrade->enabled());
    EXPECT_EQ(prop->layer(), 9);
    Step(30, 0.1f);
    EXPECT_GT(light->backgroundColor.a, 0.5f);
    EXPECT_LT(light->backgroundColor.a, 1) << "the last key is never read";

    brighten->Action(nullptr);
    Step(30, 0.1f);
    // Short of the last key again: the alpha comes near 0 without reaching it.
    EXPECT_GT(light->backgroundColor.a, 0);
    EXPECT_EQ(prop->layer(), 3) << "the dimmer's record brings the layer back";
    EXPECT_FALSE(others->activeSelf());
    EXPECT_TRUE(passGrade->enabled());
}

}  // namespace
}  // namespace tavlin::test
