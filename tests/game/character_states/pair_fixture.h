#pragma once
// The two children as the first stage has them (skeleton, animation table, body, ground
// follower, motor, controller) on flat ground under a ready root, with the input record set
// by the test instead of the input manager.
#include <string>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "tests/game/characters/walker_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {

class PairTest : public WalkerTest {
protected:
    // The walker scenes' ground and layer, without their input manager: the tests set the
    // input record themselves.
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        MakeRoot({.inputManager = false});
        Step();
        Box("Ground", {0, -1}, {60, 1});
        Hold({});
    }

    // A child standing on the ground at x; its first run comes with the next frame.
    static CharacterControler* Child(const std::string& name, CharacterType type, float x, bool controlled) {
        const std::string id = name;
        auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": ")" + id + R"(", "name": ")" + name +
                                   R"(", "tag": "Player", "layer": )" + std::to_string(kLayer) +
                                   R"(, "transform": {"position": [)" + std::to_string(x) + R"(, -0.4, 0]},
          "components": [
            {"type": "SkeletonAnimation", "id": ")" + id + R"(-sk", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Idle", "loop": true}},
            {"type": "MeshRenderer", "fields": {"sortingOrder": )" + std::to_string(type == CharacterType::boy ? 6 : 5) + R"(}},
            {"type": "Rigidbody2D", "id": ")" + id + R"(-rb"},
            {"type": "BoxCollider2D", "fields": {"size": [0.5, 1.2], "offset": [0, 0.6]}},
            {"type": "VerticalMovement", "fields": {"body": {"$ref": ")" + id + R"(-rb"}, "groundCheckOffset": [0, -0.1, 0], "groundCheckRadius": 0.3}},
            {"type": "CharacterMotor", "id": ")" + id + R"(-mo", "fields": {"acceleration": 20, "deceleration": 20, "maxSpeed": 3,
              "startingMaxSpeed": 3, "slowThreshold": 0.2, "fastThreshold": 0.6, "groundCheckOffset": [0, -0.1, 0],
              "rectSwipeLeft": {"x": -0.5, "y": 0.2, "width": 0.3, "height": 0.8}, "rectSwipeRight": {"x": 0.2, "y": 0.2, "width": 0.3, "height": 0.8}}},
            {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/walker_table"}},
            {"type": "Animations", "id": ")" + id + R"(-an"},
            {"type": "CharacterControler", "fields": {"animator": {"$ref": ")" + id + R"(-an"}, "movement": {"$ref": ")" + id +
                                   R"(-mo"}, "skeletonRenderer": {"$ref": ")" + id + R"(-sk"}, "myType": )" +
                                   std::to_string(static_cast<int>(type)) + R"(, "myState": {"isControlled": )" +
                                   (controlled ? "true" : "false") + R"(}}}]},
          {"id": ")" + id + R"(-hip", "name": "hip", "parent": ")" + id + R"(", "components": []}]})");
        return roots.empty() ? nullptr : roots[0]->GetComponent<CharacterControler>();
    }

    // The boy at bx, controlled, and the girl at gx, waiting, both past their first run.
    void MakePair(float bx, float gx, bool boyControlled = true) {
        boy = Child("Boy", CharacterType::boy, bx, boyControlled);
        girl = Child("Girl", CharacterType::girl, gx, !boyControlled);
        Step(2);
    }

    // The input record every following frame reads until the next call.
    static void Hold(const InputFlags& f) { MakeInput(f); }
    // One frame with a pressed key (or any record), then nothing held.
    static void Press(const InputFlags& f) {
        Hold(f);
        Step();
        Hold({});
    }
    static float X(const CharacterControler* c) { return c->transform()->position().x; }
    // Steps until `done` holds, at most `limit` frames; the frames taken.
    template <class F>
    static int StepUntil(F done, int limit = 400) {
        int n = 0;
        while (!done() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    // Posts of one sound event on one object, from the recorder's log.
    static int Posts(const std::string& event, const std::string& objectName) {
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Post && call.name == event && call.objectName == objectName) ++n;
        return n;
    }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
};

}  // namespace tavlin::test
