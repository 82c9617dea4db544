// The fishing line's nodes, the joint breaker's grace and the fish nose's pause after a break.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/distance_joint_breaker.h"
#include "game/mechanisms/fish_nose.h"
#include "game/mechanisms/rope_script.h"
#include "engine/register_engine.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

engine::Rigidbody2D* FishingTestBody(const char* name, engine::Vector2 at, bool kinematic) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    if (kinematic) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return body;
}

class FishingLineTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
    }
    // A hook at the origin whose line runs to a child at (childX, 0), with a node template.
    static RopeScript* MakeLine(float childX) {
        GameObject* hook = FishingTestBody("Hook", {0, 0}, true)->gameObject();
        hook->AddComponent<engine::HingeJoint2D>();
        auto* line = hook->AddComponent<RopeScript>();
        GameObject* node = FishingTestBody("Node", {0, 0}, true)->gameObject();
        node->AddComponent<engine::HingeJoint2D>();
        node->SetActive(false);
        line->nodeTemplate = node;
        line->player = FishingTestBody("Child", {childX, 0}, true)->gameObject();
        line->list = {hook};
        line->lastNode = hook;
        line->pointsParent = GameObject::Create("Points");
        return line;
    }
};

TEST_F(FishingLineTest, AThreeUnitSpanFillsWithNodesOverFrames) {
    RopeScript* line = MakeLine(3);

    auto longest = [&] {
        float most = 0;
        for (size_t i = 0; i < line->list.size(); ++i) {
            GameObject* far = line->list[i].get() == line->lastNode.get() ? line->player.get() : line->list[i + 1].get();
            engine::Vector3 a = line->list[i]->transform()->position(), b = far->transform()->position();
            most = std::max(most, engine::Vector2::Distance({a.x, a.y}, {b.x, b.y}));
        }
        return most;
    };
    Step();
    EXPECT_GT(longest(), 0.5f);  // a halved span waits for the next frame
    Step(10);
    EXPECT_LE(longest(), 0.5f);
    EXPECT_EQ(line->list.size(), 8u);  // eight spans of 0.375
    EXPECT_EQ(line->lastNode.get(), line->list.back().get());
}

// A line whose span is not positive, or tiny, would split its spans without end: the span is
// raised to the shortest a line keeps, logged, and the node count stays bounded.
TEST_F(FishingLineTest, ANonPositiveOrTinySpanIsRaisedAndLogged) {
    for (float span : {0.f, -1.f, 1e-3f}) {
        SCOPED_TRACE(span);
        RopeScript* line = MakeLine(3);
        line->maxDistance = span;
        line->minDistance = 0;
        engine::LogCapture log;
        Step(10);
        EXPECT_EQ(line->maxDistance, RopeScript::kMinSpan);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_LE(line->list.size(), 3 / RopeScript::kMinSpan * 2 + 1);
        engine::DestroyNow(line->gameObject());
    }
}

struct BreakerParts {
    DistanceJointBreaker* breaker;
    engine::DistanceJoint2D* joint;
    int broken = 0;
};

// A joint whose reaction force (none) lies outside the allowed box, switched on now.
void FishingTestBreaker(BreakerParts& parts) {
    engine::Rigidbody2D* body = FishingTestBody("Fish", {0, 0}, false);
    parts.joint = body->gameObject()->AddComponent<engine::DistanceJoint2D>();
    body->gameObject()->AddComponent<engine::BoxCollider2D>();
    parts.breaker = body->gameObject()->AddComponent<DistanceJointBreaker>();
    parts.breaker->joint = parts.joint;
    parts.breaker->minY = 1;
    parts.breaker->maxY = 2;
    parts.breaker->lastTimeEnabled = engine::Time::time();
    parts.breaker->OnJointBroken.Subscribe([&parts] { ++parts.broken; });
}

TEST_F(FishingLineTest, TheBreakerWaitsAQuarterSecondAfterSwitchingOn) {
    BreakerParts parts;
    FishingTestBreaker(parts);
    Step(6);  // 0.2 s
    EXPECT_TRUE(parts.joint->enabled());
    Step(3);  // 0.3 s
    EXPECT_FALSE(parts.joint->enabled());
    EXPECT_EQ(parts.broken, 1);
}

TEST_F(FishingLineTest, ANoseHearsABreakOnceAndWaitsHalfASecondBeforeTheNextJoint) {
    engine::LogCapture log;
    BreakerParts parts;
    FishingTestBreaker(parts);
    parts.breaker->minY = -1;  // the force never breaks it here
    parts.joint->SetEnabled(false);
    auto* nose = GameObject::Create("Nose")->AddComponent<FishNose>();
    engine::Collider2D* fish = parts.breaker->GetComponent<engine::Collider2D>();
    nose->OnTriggerEnter2D(fish);
    for (int i = 0; i < 4; ++i) nose->OnTriggerStay2D(fish);
    EXPECT_TRUE(parts.joint->enabled());
    EXPECT_TRUE(log.Contains("Joint enabled"));

    parts.breaker->BreakJoint();
    int brokenLines = 0;
    for (const auto& e : log.entries()) brokenLines += e.text == "Joint broken";
    EXPECT_EQ(brokenLines, 1);
    EXPECT_EQ(parts.broken, 1);

    for (int i = 0; i < 12; ++i) {  // 0.4 s inside the trigger
        Step();
        nose->OnTriggerStay2D(fish);
    }
    EXPECT_FALSE(parts.joint->enabled());
    Step(4);
    nose->OnTriggerStay2D(fish);
    EXPECT_TRUE(parts.joint->enabled());
}

}  // namespace
}  // namespace tavlin::test
