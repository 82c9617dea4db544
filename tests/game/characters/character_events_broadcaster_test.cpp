/*
 * Checks how the broadcaster appears and stays unique: a listener subscribed early is told when
 * the root adds it, and a second one gives way to the first. Both tests let MakeReadyRoot create
 * the real one and then reach it through the static accessor.
 */
#include "game/characters/character_events_broadcaster.h"

#include <gtest/gtest.h>

#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class BroadcasterTest : public test::RootTest {};

TEST_F(BroadcasterTest, AListenerThatStartsFirstIsToldWhenTheRootAddsIt) {
    int selected = 0;
    // Subscribed before the root exists, so the inner subscription can only come from the loaded
    // event.
    CharacterEventsBroadcaster::BroadcasterLoaded.Subscribe([&] {
        CharacterEventsBroadcaster::characterEventsBroadcaster()->OnPlayerSelected.Subscribe(
            [&](CharacterControler*) { ++selected; });
    });
    MakeReadyRoot();
    auto* broadcaster = CharacterEventsBroadcaster::characterEventsBroadcaster();
    ASSERT_NE(broadcaster, nullptr);
    broadcaster->OnPlayerSelected.Raise(nullptr);
    EXPECT_EQ(selected, 1);
    // Raising with nobody listening is fine.
    broadcaster->OnPaired.Raise();
    broadcaster->OnUnPaired.Raise();
}

TEST_F(BroadcasterTest, ASecondOneRemovesOnlyItself) {
    MakeReadyRoot();
    auto* first = CharacterEventsBroadcaster::characterEventsBroadcaster();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<CharacterEventsBroadcaster>();
    // Reads as null if the whole object was destroyed instead of the one component.
    engine::Ref<engine::GameObject> otherRef = other;
    Step();
    EXPECT_EQ(CharacterEventsBroadcaster::characterEventsBroadcaster(), first);
    ASSERT_TRUE(otherRef);
    EXPECT_EQ(other->GetComponent<CharacterEventsBroadcaster>(), nullptr);
}

}  // namespace
}  // namespace tavlin
