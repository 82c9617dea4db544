/*
 * The first broadcaster to wake registers itself, survives scene loads and then announces itself;
 * later ones remove only their own component.
 */
#include "game/characters/character_events_broadcaster.h"

#include "engine/engine.h"

namespace tavlin {

void CharacterEventsBroadcaster::RaiseBroadcasterLoaded() {
    if (!BroadcasterLoaded.empty()) BroadcasterLoaded.Raise();
}

void CharacterEventsBroadcaster::Awake() {
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("CharacterEventsBroadcaster", [] {
            // Both are static and outlive the object, so an engine reset has to empty them.
            instance_ = nullptr;
            BroadcasterLoaded.Clear();
        });
        return true;
    }();
    (void)resetHookAdded;

    if (characterEventsBroadcaster()) {
        // A second one goes silently; only the component, not its object.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // Raised last, because waiting listeners look the broadcaster up through instance_.
    RaiseBroadcasterLoaded();
}

}  // namespace tavlin
