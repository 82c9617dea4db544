// The bystander's zone: children in and out, a script turning it on, and the gate that holds
// the bubble back while play is not ready.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/actions/npc_interaction.h"
#include "game/hud/chat_bubbles_component.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Gives each test a bystander whose bubbles hold one long frame, and a zone wired to those
// bubbles. The tests call the zone's trigger handlers directly instead of moving bodies through
// physics, then use Step to let the bubbles follow what the zone asked for.
class NpcInteractionTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        engine::GameObject* bystander = engine::GameObject::Create("Bystander");
        bubbles = bystander->AddComponent<ChatBubblesComponent>();
        bubbles->target = bystander->transform();
        talk = bystander->AddComponent<ChatBubbleData>();
        talk->frames.push_back({});
        talk->frames.back().endTime = 60;  // long enough to outlast the test
        zone = Zone<Npc_interaction>("Untagged", 0, 0, "Bystander zone");
        zone->bubble = bubbles;
    }
    // The tag is what matters here: bodies tagged "Player" count as children and the rest do not.
    // The body is never placed in the zone, as the tests hand its collider to the handlers.
    static engine::Collider2D* Body(const std::string& name, const std::string& tag) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetTag(tag);
        return o->AddComponent<engine::BoxCollider2D>();
    }
    ChatBubblesComponent* bubbles = nullptr;
    ChatBubbleData* talk = nullptr;
    Npc_interaction* zone = nullptr;
};

TEST_F(NpcInteractionTest, TheBubblePlaysWhileAChildStandsByAndStopsWhenTheZoneEmpties) {
    engine::Collider2D* boy = Body("Boy", "Player");
    engine::Collider2D* girl = Body("Girl", "Player");
    engine::Collider2D* crate = Body("Crate", "Untagged");
    zone->OnTriggerEnter2D(crate);
    EXPECT_FALSE(zone->usingCloud) << "only children count";
    zone->OnTriggerEnter2D(boy);
    // The boy enters twice on purpose. The zone must hold him once, giving 2 with the girl, so
    // that his single exit below is enough to remove him.
    zone->OnTriggerEnter2D(boy);
    zone->OnTriggerEnter2D(girl);
    EXPECT_EQ(zone->inside.size(), 2u);
    Step();
    EXPECT_TRUE(bubbles->isPlaying);
    EXPECT_EQ(bubbles->data.get(), talk) << "the sequence found on the bubbles' object";
    zone->OnTriggerExit2D(boy);
    Step();
    EXPECT_TRUE(bubbles->isPlaying) << "the girl is still there";
    zone->OnTriggerExit2D(girl);
    Step();
    EXPECT_FALSE(bubbles->isPlaying);

    // Left by something else while nobody is inside: the cloud goes too.
    zone->TurnOn();
    // The crate was never counted as inside. No Step comes before the check, so the exit handler
    // itself has to clear usingCloud.
    zone->OnTriggerExit2D(crate);
    EXPECT_FALSE(zone->usingCloud);
}

TEST_F(NpcInteractionTest, TurnedOnWhilePlayIsNotReadyItShowsOnlyWhenTheGateOpens) {
    auto* enabler = engine::GameObject::Create("Enabler")->AddComponent<GA_Npc_Interaction_Enabler>();
    enabler->interaction = zone;
    enabler->TurnOff = false;
    TavlinGame::gameplayPaused(true);
    enabler->Action(nullptr);
    // The request is kept in usingCloud through the paused frames while isPlaying stays false, so
    // opening the gate needs no second Action.
    Step(3);
    EXPECT_TRUE(zone->usingCloud);
    EXPECT_FALSE(bubbles->isPlaying);
    TavlinGame::gameplayPaused(false);
    Step();
    EXPECT_TRUE(bubbles->isPlaying);
    enabler->TurnOff = true;
    enabler->Action(nullptr);
    Step();
    EXPECT_FALSE(bubbles->isPlaying);
    EXPECT_FALSE(zone->textSet);
}

}  // namespace
}  // namespace tavlin::test
