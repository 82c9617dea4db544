#pragma once
// A ladder on the pair's ground: the span from 0 to 4 above its foot at x, entry points one
// unit to its right at either end, a trigger zone at each end; optionally pushable (a chest
// with a grab object on each side, its ends off until it stands at a push point).
#include <string>

#include "game/character_states/ladder.h"
#include "tests/game/character_states/push_fixture.h"

namespace tavlin::test {

class LadderTest : public PushTest {
protected:
    static std::string Layer() { return std::to_string(kLayer); }
    static std::string Num(float f) { return std::to_string(f); }

    // The ladder's objects: the ladder at (x, y) under `parent` (empty: the scene root).
    static std::string LadderObjects(float x, float y, const std::string& parent, bool withLow = true) {
        std::string low = withLow ? R"(, "lowTrigger": {"$ref": "ladder-low-c"})" : "";
        return R"({"id": "ladder", "name": "Ladder", "layer": )" + Layer() +
               (parent.empty() ? "" : R"(, "parent": ")" + parent + R"(")") + R"(, "transform": {"position": [)" +
               Num(x) + "," + Num(y) + R"(, 0]},
           "components": [{"type": "Ladder", "id": "ladder-c", "fields": {"highTrigger": {"$ref": "ladder-high-c"})" +
               low + R"(, "lowMax": -0.4, "highMax": 3.6, "entryLowPosition": [1, -0.4, 0], "entryHighPosition": [1, 3.6, 0]}}]},
          {"id": "ladder-lowz", "name": "LowEnd", "tag": "Ladder", "layer": )" + Layer() + R"(, "parent": "ladder", "transform": {"position": [0, 0, 0]},
           "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [1.5, 1]}},
                          {"type": "LadderTrigger", "id": "ladder-low-c"}]},
          {"id": "ladder-highz", "name": "HighEnd", "tag": "Ladder", "layer": )" + Layer() + R"(, "parent": "ladder", "transform": {"position": [0.5, 4, 0]},
           "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [1.5, 1]}},
                          {"type": "LadderTrigger", "id": "ladder-high-c"}]})";
    }

    Ladder* MakeLadder(float x, bool withLow = true) {
        auto roots = LoadSceneText(R"({"name": "ladder", "objects": [)" + LadderObjects(x, 0, "", withLow) + "]}");
        ladderObject = roots.empty() ? nullptr : roots[0];
        ladder = ladderObject ? ladderObject->GetComponent<Ladder>() : nullptr;
        return ladder;
    }

    // A pushable ladder at x: its root carries the chest and a contact box, its grab object
    // the handles.
    Ladder* MakePushLadder(float x) {
        auto roots = LoadSceneText(R"({"name": "pushladder", "objects": [
          {"id": "pl", "transformId": "pl-t", "name": "PushLadder", "layer": )" + Layer() +
                                   R"(, "transform": {"position": [)" + Num(x) + R"(, 0, 0]},
           "components": [{"type": "Rigidbody2D", "id": "pl-rb", "fields": {"bodyType": 1}},
                          {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [1.4, 0.8]}},
                          {"type": "VerticalMovement", "fields": {"body": {"$ref": "pl-rb"}, "groundCheckOffset": [0, -0.5, 0], "groundCheckRadius": 0.3}},
                          {"type": "LadderPush"}]},)" +
                                   LadderObjects(0, 0, "pl") + R"(,
          {"id": "pl-grab", "name": "Grab", "tag": "PullPushLadder", "layer": )" + Layer() + R"(, "parent": "pl", "components": [
             {"type": "BoxCollider2D", "id": "pl-l", "fields": {"isTrigger": true, "size": [0.6, 1.2], "offset": [-1.2, -0.2]}},
             {"type": "BoxCollider2D", "id": "pl-r", "fields": {"isTrigger": true, "size": [0.6, 1.2], "offset": [1.2, -0.2]}},
             {"type": "PullPush", "fields": {"leftCollider": {"$ref": "pl-l"}, "rightCollider": {"$ref": "pl-r"},
               "pushedTransform": {"$ref": "pl-t"}, "boyLeftOffset": [-1.2, -0.4], "boyRightOffset": [1.2, -0.4],
               "girlLeftOffset": [-1.1, -0.4], "girlRightOffset": [1.1, -0.4]}}]}]})");
        crate = roots.empty() ? nullptr : roots[0];
        pullPush = crate ? crate->GetComponentInChildren<PullPush>() : nullptr;
        ladder = crate ? crate->GetComponentInChildren<Ladder>() : nullptr;
        ladderObject = ladder ? ladder->gameObject() : nullptr;
        return ladder;
    }

    engine::Collider2D* EndZone(bool high) const {
        LadderTrigger* t = high ? ladder->highTrigger.get() : ladder->lowTrigger.get();
        return t->GetComponent<engine::Collider2D>();
    }

    engine::GameObject* ladderObject = nullptr;
    Ladder* ladder = nullptr;
};

}  // namespace tavlin::test
