// The living bomb: its zone wakes it for each new child and puts it to sleep when the last one
// has gone; a broken nose makes it panic, burst its eyes and go still for good. Its pupils look
// at the nearer child.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/register_engine.h"
#include "game/enemies/creatures/bomb.h"
#include "game/mechanisms/add_force.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

constexpr float kBombDt = 0.05f;
const char* const kBombParts[] = {"eyes", "clock", "mouth", "whole", "anthen", "eyebrow"};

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
        for (const char* part : kBombParts)
            objects += std::string(R"(, {"id": ")") + part + R"(", "name": ")" + part +
                       R"(", "parent": "bomb", "components": [{"type": "Animator", "fields": {"controller": "animators/bomb"}}]})";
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
        ASSERT_FALSE(roots.empty());
        creature = roots[0]->GetComponent<bomb>();
        for (const char* part : kBombParts) parts[part] = engine::GameObject::Find(part)->GetComponent<engine::Animator>();
        eyePiece = engine::GameObject::Find("EyePiece");
        lip = engine::GameObject::Find("Lip");
        Step(1, kBombDt);
    }
    engine::Animator* Part(const char* id) const { return parts.at(id); }
    std::string Playing(const char* id) const { return std::string(Part(id)->currentClipName()); }

    CharacterControler* boy = nullptr;
    CharacterControler* girl = nullptr;
    bomb* creature = nullptr;
    std::map<std::string, engine::Animator*> parts;
    engine::GameObject* eyePiece = nullptr;  // an addForce under the eyes
    engine::GameObject* lip = nullptr;
};

int BombPhaseCount(const engine::LogCapture& log, int phase) {
    const std::string prefix = "Bomb phase " + std::to_string(phase) + ":";
    int n = 0;
    for (const auto& e : log.entries())
        if (e.text.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST_F(BombTest, EachNewChildWakesItAndTheLastToLeavePutsItToSleep) {
    EXPECT_EQ(Playing("eyes"), "oczySpie");
    engine::LogCapture log;
    creature->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_EQ(Playing("eyes"), "oczyOtwieram");
    creature->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_EQ(BombPhaseCount(log, 2), 1) << "the same collider counts once";
    Step(20, kBombDt);  // the opening clip and 0.4 s more
    EXPECT_EQ(Playing("eyes"), "oczyWkurw");
    EXPECT_EQ(Playing("mouth"), "ustaOtwarte");
    creature->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_EQ(BombPhaseCount(log, 2), 2);
    creature->OnTriggerExit2D(ColliderOf(boy));
    EXPECT_EQ(BombPhaseCount(log, 6), 0) << "the girl is still there";
    creature->OnTriggerExit2D(ColliderOf(girl));
    EXPECT_EQ(BombPhaseCount(log, 6), 1);
    EXPECT_EQ(Playing("eyes"), "oczyZamykam");
    Step(40, kBombDt);
    EXPECT_EQ(Playing("eyes"), "oczySpie");
    EXPECT_EQ(Playing("eyebrow"), "brew");
}

TEST_F(BombTest, ASleepingMouthIsReplayedAfterARandomPauseUntilAnotherStatePlays) {
    engine::AnimatorState* mouth = Part("mouth")->state();
    ASSERT_NE(mouth, nullptr);
    float t = 0, before = mouth->time();
    while (t < 6 && mouth->time() >= before) {
        before = mouth->time();
        Step(1, kBombDt);
        t += kBombDt;
    }
    EXPECT_EQ(Playing("mouth"), "usta");
    EXPECT_GE(t, 1 - 1e-3f) << "not before the 1 s clip is over";
    EXPECT_LE(t, 5 + 2 * kBombDt) << "nor more than 4 s after";
    creature->Phase2();
    Step(120, kBombDt);
    EXPECT_EQ(Playing("mouth"), "ustaOtwarte") << "the sleeping loop ended with the waking";
}

TEST_F(BombTest, ABrokenNosePanicsBurstsTheEyesAndStaysAwake) {
    creature->OnTriggerEnter2D(ColliderOf(boy));
    creature->toLateToSleep = true;
    creature->Phase3();
    EXPECT_EQ(Playing("whole"), "bomb");
    EXPECT_EQ(engine::GameObject::Find("Nose")->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Dynamic);
    creature->Phase4();
    EXPECT_FALSE(eyePiece->activeSelf());
    EXPECT_FALSE(Part("clock")->gameObject()->activeSelf());
    auto* flying = engine::GameObject::Find("FlyingEye");
    EXPECT_TRUE(flying->activeInHierarchy());
    EXPECT_TRUE(flying->GetComponent<addForce>()->fired);
    EXPECT_FALSE(lip->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("Hinge")->activeSelf());
    creature->Phase5();
    for (const char* part : {"eyes", "whole", "mouth", "eyebrow"}) EXPECT_FALSE(Part(part)->enabled()) << part;
    EXPECT_TRUE(Part("anthen")->enabled());
    engine::LogCapture log;
    creature->OnTriggerExit2D(ColliderOf(boy));
    creature->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_EQ(BombPhaseCount(log, 6) + BombPhaseCount(log, 2), 0) << "the zone no longer matters";
}

TEST_F(BombTest, PupilsLookAtTheNearerChildFromTheirRest) {
    engine::GameObject* pupil = engine::GameObject::Create("Pupil");
    pupil->transform()->SetPosition({0, 1, 0});
    auto* eye = pupil->AddComponent<bombEyes>();
    Step(1, kBombDt);
    struct Case {
        const char* name;
        engine::Vector3 boy, girl, pupil;
    };
    const std::vector<Case> cases = {
        {"the boy 3 units away", {3, 1, 0}, {-8, 1, 0}, {0.5f, 1, 0}},
        {"a tie looks at the boy", {0, 4, 0}, {0, -2, 0}, {0, 1.5f, 0}},
        {"the girl nearer", {9, 1, 0}, {-2, 1, 0}, {-0.5f, 1, 0}},
        {"a child within reach draws the pupil onto it", {0.3f, 1.2f, 0}, {9, 1, 0}, {0.3f, 1.2f, 0}},
    };
    for (const Case& c : cases) {
        boy->transform()->SetPosition(c.boy);
        girl->transform()->SetPosition(c.girl);
        Step(1, kBombDt);
        const engine::Vector3 p = pupil->transform()->position();
        EXPECT_NEAR(p.x, c.pupil.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.pupil.y, 1e-4f) << c.name;
        EXPECT_EQ(eye->currentTarget.get(), c.girl.x == -2 ? girl->gameObject() : boy->gameObject()) << c.name;
    }
}

}  // namespace
}  // namespace tavlin::test
