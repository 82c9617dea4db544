#pragma once
// CharacterEventsBroadcaster: the one persistent channel that tells the rest of the game which
// child has just been given control and when the two take or let go of each other's hands.
// The root adds it to its own object when it first runs, so it lives from the main menu on.
#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class CharacterControler;

class CharacterEventsBroadcaster : public engine::Behaviour {
public:
    // The registered broadcaster; set by the first one created and never cleared.
    static CharacterEventsBroadcaster* characterEventsBroadcaster() { return instance_.get(); }
    // Raised once, when the first broadcaster registers: for listeners that start before it.
    static inline engine::Event<> BroadcasterLoaded;
    static void RaiseBroadcasterLoaded();

    engine::Event<CharacterControler*> OnPlayerSelected;
    engine::Event<> OnPaired;
    engine::Event<> OnUnPaired;

    void Awake() override;

private:
    static inline engine::Ref<CharacterEventsBroadcaster> instance_;
};

}  // namespace tavlin
