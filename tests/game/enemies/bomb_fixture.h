/*
 * Builds a bomb and its parts from scene text for the tests, next to a boy and a girl who are
 * moved by hand. The engine's component types and the data path are set before the text is loaded,
 * since the text names both components and animator assets. The parts are then looked up by name
 * and kept in a map that Part and Playing read. One frame runs before a test body starts, so tests
 * begin with the bomb already asleep. Phase changes are observed through the log, which a test
 * must be capturing before it triggers them.
 */
#pragma once
// The living bomb with its six animated parts, the nose, the mouth's hinge and lip, and the
// bursting eyes, beside the two walkers; and a count of the phase lines it logged.
#include <map>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/register_engine.h"
#include "game/enemies/creatures/bomb.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {

inline constexpr float kBombDt = 0.05f;
// These strings serve as object id, object name and map key at once, so they must match the
// references in the bomb's fields below.
inline const char* const kBombParts[] = {"eyes", "clock", "mouth", "whole", "anthen", "eyebrow"};

class BombTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        boy = Walker("Boy", CharacterType::boy, true);
        girl = Walker("Girl", CharacterType::girl);
        for (CharacterControler* c : {boy, girl})  // they stand where the cases put them
            c->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        std::string objects;
        // Each fragment opens with its own comma because it is appended straight after the bomb's
        // object in the list.
        for (const char* part : kBombParts)
            objects += std::string(R"(, {"id": ")") + part + R"(", "name": ")" + part +
                       R"(", "parent": "bomb", "components": [{"type": "Animator", "fields": {"controller": "animators/bomb"}}]})";
        // The flying eye is inactive itself and sits under an inactive parent, so both have to be
        // switched on before it shows in the hierarchy.
        auto roots = LoadSceneText(R"({"name": "t", "objects": [
          {"id": "bomb", "name": "Bomb", "components": [{"type": "bomb", "fields": {
            "eyes": {"$ref": "eyes"}, "clock": {"$ref": "clock"}, "mouth": {"$ref": "mouth"}, "whole": {"$ref": "whole"},
            "anthen": {"$ref": "anthen"}, "eyebrow": {"$ref": "eyebrow"}, "mouthHinge": {"$ref": "hinge"},
            "mouthTrunOff": {"$ref": "lip"}, "item": {"$ref": "nose"}, "explodingEyes": {"$ref": "burst"}}}]})" +
                                   objects + R"(,
          {"id": "eye-piece", "name": "EyePiece", "parent": "eyes", "components": [{"type": "addForce"}]},
          {"id": "hinge", "name": "Hinge", "parent": "bomb", "active": false},
          {"id": "lip", "name": "Lip", "parent": "bomb"},
          {"id": "nose", "name": "Nose", "parent": "bomb", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}}]},
          {"id": "burst", "name": "Burst", "parent": "bomb", "active": false},
          {"id": "flying", "name": "FlyingEye", "parent": "burst", "active": false, "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}}, {"type": "addForce", "fields": {"x": 2, "y": 3}}]}]})");
        // A fatal failure here ends SetUp before roots[0] is read, and gtest then skips the test
        // body.
        ASSERT_FALSE(roots.empty());
        creature = roots[0]->GetComponent<bomb>();
        for (const char* part : kBombParts) parts[part] = engine::GameObject::Find(part)->GetComponent<engine::Animator>();
        eyePiece = engine::GameObject::Find("EyePiece");
        lip = engine::GameObject::Find("Lip");
        Step(1, kBombDt);
    }
    // An id that is not in kBombParts makes at() throw instead of adding an empty entry.
    engine::Animator* Part(const char* id) const { return parts.at(id); }
    std::string Playing(const char* id) const { return std::string(Part(id)->currentClipName()); }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
    bomb* creature = nullptr;
    std::map<std::string, engine::Animator*> parts;
    engine::GameObject* eyePiece = nullptr;  // an addForce under the eyes
    engine::GameObject* lip = nullptr;
};

// Counts over the whole life of the capture, so later checks in a test include earlier lines. The
// colon in the prefix keeps phase 2 from matching a phase 20, and rfind from position 0 accepts
// the prefix only at the start of a line.
inline int BombPhaseCount(const engine::LogCapture& log, int phase) {
    const std::string prefix = "Bomb phase " + std::to_string(phase) + ":";
    int n = 0;
    for (const auto& e : log.entries())
        if (e.text.rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace tavlin::test
