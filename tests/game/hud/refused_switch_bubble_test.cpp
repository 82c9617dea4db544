// A switch refused because the girl is held in the dark: the boy's bubbles play the sequence on
// their own object, taken from the last bubble component that belongs to him.
#include <gtest/gtest.h>

#include "game/character_states/state_light_girl.h"
#include "game/hud/chat_bubbles_component.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

class RefusedSwitchBubble : public ChildrenTest {
protected:
    ChatBubblesComponent* Bubbles(const std::string& name, engine::Transform* target, bool withData) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* bubbles = o->AddComponent<ChatBubblesComponent>();
        bubbles->target = target;
        if (withData) {
            auto* talk = o->AddComponent<ChatBubbleData>();
            talk->frames.push_back({});
            talk->frames.back().endTime = 5;
        }
        return bubbles;
    }
};

TEST_F(RefusedSwitchBubble, TheBoysLastBubblesPlayTheirOwnSequence) {
    CharacterControler* boy = Boy(true, 1);
    CharacterControler* girl = Girl(false, -1);
    Step(2);
    ChatBubblesComponent* earlier = Bubbles("Earlier", boy->transform(), true);
    ChatBubblesComponent* last = Bubbles("Last", boy->transform(), true);
    ChatBubblesComponent* hers = Bubbles("Hers", girl->transform(), true);
    girl->stateMachine->SwitchState(std::make_shared<State_LightGirl>(girl->currentState()));
    EXPECT_FALSE(CharacterControler::SwitchCharactersMethod(false));
    EXPECT_TRUE(last->isPlaying);
    EXPECT_EQ(last->data.get(), last->GetComponent<ChatBubbleData>());
    EXPECT_FALSE(earlier->isPlaying);
    EXPECT_FALSE(hers->isPlaying);
    EXPECT_EQ(CharacterControler::currentlyControlling(), boy) << "still refused";

    // The last one without a sequence of its own plays nothing.
    last->Stop();
    ChatBubblesComponent* bare = Bubbles("Bare", boy->transform(), false);
    EXPECT_FALSE(CharacterControler::SwitchCharactersMethod(false));
    EXPECT_FALSE(bare->isPlaying);
    EXPECT_FALSE(earlier->isPlaying);
}

}  // namespace
}  // namespace tavlin::test
