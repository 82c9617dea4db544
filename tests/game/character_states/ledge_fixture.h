#pragma once
// A ledge on the pair's ground: its lower edge at x (a trigger zone at the children's height),
// a shelf 2.5 to 5.5 units to its right whose top the children stand on at 1.9, the edge's
// blocker at the shelf's left end and the top's zone over it; optionally high (the girl's lift
// reaches it), without room on top, or standing on a chest; with the pool the prompts come from.
#include "tests/game/hud/prompt_pool_fixture.h"
#include <string>

#include "game/character_states/ledges.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "tests/game/character_states/ladder_fixture.h"

namespace tavlin::test {

class LedgeTest : public LadderTest {
protected:
    struct LedgeOptions {
        bool high = false;
        bool room = true;
        bool chest = false;  // the top hangs under an object with a Chest
    };

    DownLedge* MakeLedge(float x) { return MakeLedge(x, LedgeOptions{}); }
    DownLedge* MakeLedge(float x, LedgeOptions o) {
        // The prompts the keys are resolved through come from the pool.
        test::MakePromptPool();
        const std::string L = Layer();
        auto at = [&](float dx, float y) { return "[" + Num(x + dx) + "," + Num(y) + ", 0]"; };
        const std::string topParent = o.chest ? R"(, "parent": "lg-crate")" : "";
        const float topX = o.chest ? 0 : x + 3.7f;
        std::string crate = o.chest ? R"({"id": "lg-crate", "name": "LedgeCrate", "layer": )" + L +
                                          R"(, "transform": {"position": )" + at(3.7f, 2.4f) +
                                          R"(}, "components": [{"type": "Chest", "id": "lg-chest"}]},)"
                                    : "";
        auto roots = LoadSceneText(R"({"name": "ledge", "objects": [)" + crate + R"(
          {"id": "lg-shelf", "name": "Shelf", "tag": "Ground", "layer": )" + L + R"(, "transform": {"position": )" + at(4, 1.65f) + R"(},
           "components": [{"type": "BoxCollider2D", "fields": {"size": [3, 0.3]}}]},
          {"id": "lg-blocker", "name": "Blocker", "tag": "Block", "layer": )" + L + R"(, "transform": {"position": )" + at(2.6f, 2.4f) + R"(},
           "components": [{"type": "BoxCollider2D", "id": "lg-blocker-box", "fields": {"size": [0.2, 1]}}]},
          {"id": "lg-top", "name": "Top", "tag": "UpLedge", "layer": )" + L + topParent + R"(, "transform": {"position": [)" +
                                   Num(topX) + ", " + (o.chest ? "0" : "2.4") + R"(, 0]},
           "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 1]}},
                          {"type": "UpLedge", "id": "lg-top-c", "fields": {"leftLedge": {"$ref": "lg-edge-c"}, "climbEnd": [0, -0.5],
                           "canMoveOnTop": )" + (o.room ? "true" : "false") + R"(}}]},
          {"id": "lg-edge", "name": "Edge", "tag": "DownLedge", "layer": )" + L + R"(, "transform": {"position": )" + at(0, -0.4f) + R"(},
           "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2.6, 1.2], "offset": [0, 0.6]}},
                          {"type": "DownLedge", "id": "lg-edge-c", "fields": {"high": )" + (o.high ? "true" : "false") + R"(,
                           "upstairsMovementBlocker": {"$ref": "lg-blocker-box"}, "target": {"$ref": "lg-top-c"}, "landingSpot": [0, 0],
                           "girlJumpHelpingOffset": [0.8, 0], "boyJumpOffset": [-0.4, 0]}}]}]})");
        engine::GameObject* edgeObject = nullptr;
        for (engine::GameObject* r : roots)
            if (r->name() == "Edge") edgeObject = r;
        edge = edgeObject ? edgeObject->GetComponent<DownLedge>() : nullptr;
        top = edge ? edge->target.get() : nullptr;
        return edge;
    }

    // The child's action, up or down key pressed once.
    void PressKey(const InputFlags& f) { Press(f); }
    static float Y(const CharacterControler* c) { return c->transform()->position().y; }

    DownLedge* edge = nullptr;
    UpLedge* top = nullptr;
};

}  // namespace tavlin::test
