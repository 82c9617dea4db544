/*
 * Sets up walkers that tests can animate and listen to. The order of SetUp matters: component
 * types are registered and the data path set before any scene text names a component or an asset.
 * Walker then builds its object from such text, Request makes an animation request from that
 * walker's own table, and Posts reads back from the sound recorder what the walker caused to be
 * played.
 */
#pragma once
// Walkers on the child skeleton with the shipped walker table, under a ready root.
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/characters/animations.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

class AnimationsTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        MakeReadyRoot();
    }

    // One walker at x, idling; its start routine runs with the next frame.
    Animations* Walker(const std::string& name, float x = 0, const std::string& tag = "Untagged",
                       const std::string& kind = "Animations") {
        // The arguments are pasted into the JSON unescaped, so they must not contain quotes or
        // backslashes. The kind has to be Animations or a class derived from it, or the lookup at
        // the end finds nothing.
        auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": ")" + name + R"(", "name": ")" + name +
                                   R"(", "tag": ")" + tag + R"(", "transform": {"position": [)" + std::to_string(x) +
                                   R"(, 0, 0]}, "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Idle", "loop": true}},
            {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/walker_table"}},
            {"type": ")" + kind + R"("}]},
            {"id": ")" + name + R"(_hip", "name": "hip", "parent": ")" + name + R"(", "components": []}]})");
        return roots.empty() ? nullptr : roots[0]->GetComponent<Animations>();
    }

    // Makes a new request each time, so a test may change its fields freely before playing it. The
    // walker must have its table, as the record is looked up there by name.
    static AnimationRequest Request(Animations* a, std::string_view animationName, bool loop) {
        auto r = std::make_shared<AnimationParams>(a->container->FindByName(animationName));
        r->loop = loop;
        return r;
    }

    // Posts of one sound event on one object, from the recorder's log.
    static int Posts(const std::string& event, const std::string& objectName) {
        // Counts from the start of the recorder's log, so the result is a running total: a test
        // that has seen 2 posts and expects silence afterwards must expect 2 again.
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Post && call.name == event && call.objectName == objectName) ++n;
        return n;
    }
};

}  // namespace tavlin::test
