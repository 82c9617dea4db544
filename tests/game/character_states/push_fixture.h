#pragma once
// A heavy crate on the pair's ground: it follows the ground itself, is a chest with a side
// sensor on each side (0.65 from its centre), and its grab object carries the push-pull
// component with a grab zone on each side (the boy stands 1.2 and the girl 1.1 from its
// centre, at the children's height).
#include <string>

#include "game/characters/animations.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/pull_push.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {

class PushTest : public PairTest {
protected:
    // The crate at x; `tag` picks the prompt of its grab zones.
    PullPush* Crate(float x, const std::string& tag = "PullPush") {
        auto roots = LoadSceneText(R"({"name": "crate", "objects": [
          {"id": "crate", "transformId": "crate-t", "name": "Crate", "layer": )" + std::to_string(kLayer) +
                                   R"(, "transform": {"position": [)" + std::to_string(x) + R"(, 0, 0]},
           "components": [{"type": "Rigidbody2D", "id": "crate-rb", "fields": {"bodyType": 1}},
                          {"type": "VerticalMovement", "fields": {"body": {"$ref": "crate-rb"}, "groundCheckOffset": [0, -0.5, 0], "groundCheckRadius": 0.3}},
                          {"type": "Chest", "id": "crate-chest"}]},
          {"id": "sensor-l", "name": "SensorLeft", "layer": )" + std::to_string(kLayer) + R"(, "parent": "crate", "transform": {"position": [-0.65, 0, 0]},
           "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [0.1, 0.8]}},
                          {"type": "ChestBlocker", "fields": {"chest": {"$ref": "crate-chest"}}}]},
          {"id": "sensor-r", "name": "SensorRight", "layer": )" + std::to_string(kLayer) + R"(, "parent": "crate", "transform": {"position": [0.65, 0, 0]},
           "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [0.1, 0.8]}},
                          {"type": "ChestBlocker", "fields": {"chest": {"$ref": "crate-chest"}}}]},
          {"id": "crate-grab", "name": "Grab", "tag": ")" + tag + R"(", "layer": )" + std::to_string(kLayer) +
                                   R"(, "parent": "crate", "components": [
             {"type": "BoxCollider2D", "id": "grab-l", "fields": {"isTrigger": true, "size": [0.6, 1.2], "offset": [-1.2, -0.2]}},
             {"type": "BoxCollider2D", "id": "grab-r", "fields": {"isTrigger": true, "size": [0.6, 1.2], "offset": [1.2, -0.2]}},
             {"type": "PullPush", "fields": {"leftCollider": {"$ref": "grab-l"}, "rightCollider": {"$ref": "grab-r"},
               "pushedTransform": {"$ref": "crate-t"}, "boyLeftOffset": [-1.2, -0.4], "boyRightOffset": [1.2, -0.4],
               "girlLeftOffset": [-1.1, -0.4], "girlRightOffset": [1.1, -0.4], "boyLeftOrder": 7, "boyRightOrder": 3,
               "girlLeftOrder": 8, "girlRightOrder": 2, "soundEventOnStartPush": "Play_crate", "soundEventOnPushing": "Play_crate_loop",
               "soundEventOnEndPush": "Stop_crate", "onPushingEventIntervals": 0.5}}]}]})");
        crate = roots.empty() ? nullptr : roots[0];
        pullPush = crate ? crate->GetComponentInChildren<PullPush>() : nullptr;
        return pullPush;
    }
    float CrateX() const { return crate->transform()->position().x; }
    Chest* CrateChest() const { return crate->GetComponent<Chest>(); }

    static bool PlaysTagged(const CharacterControler* c, const char* tag) {
        const AnimationRequest& r = c->animator->currentParameters;
        return r && r->currentData && r->currentData->HasTag(tag);
    }

    engine::GameObject* crate = nullptr;
    PullPush* pullPush = nullptr;
};

}  // namespace tavlin::test
