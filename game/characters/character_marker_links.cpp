/*
 * Fills the marker's function slots with lambdas that turn a child into a plain MarkedChild record
 * and forward the broadcaster's events. Subscribing works in either order: at once when the
 * broadcaster is registered, otherwise through a waiter on its loaded event.
 */
#include "game/characters/character_marker_links.h"

#include <memory>

#include "game/characters/character_controler.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/hud/marker_links.h"

namespace tavlin {

namespace {

// No child gives an empty record, so the lambdas below can pass on a null pointer without testing
// it.
MarkedChild MarkerChildOf(CharacterControler* c) {
    if (!c) return {};
    return {c->gameObject(), c->skeletonRenderer.get(), c->myType == CharacterType::girl};
}

void MarkerSubscribeNow(engine::Behaviour* listener, const MarkerCalls& calls, CharacterEventsBroadcaster& b) {
    // The events hold the callbacks, not the listener. The Ref reads as absent once the listener
    // is destroyed, and the callbacks then do nothing.
    engine::Ref<engine::Behaviour> alive = listener;
    b.OnPlayerSelected.Subscribe([alive, calls](CharacterControler* c) {
        if (alive) calls.select(c);
    });
    b.OnPaired.Subscribe([alive, calls] {
        if (alive) calls.pair();
    });
    b.OnUnPaired.Subscribe([alive, calls] {
        if (alive) calls.unpair();
    });
}

}  // namespace

void InstallMarkerLinks() {
    // A behaviour of another class casts to null and so yields the empty record.
    MarkerLinks::describe = [](engine::Behaviour* child) { return MarkerChildOf(dynamic_cast<CharacterControler*>(child)); };
    MarkerLinks::controlled = [] { return MarkerChildOf(CharacterControler::currentlyControlling()); };
    MarkerLinks::other = [] {
        CharacterControler* lead = CharacterControler::currentlyControlling();
        if (!lead) return MarkedChild{};
        return MarkerChildOf(lead == CharacterControler::girl.get() ? CharacterControler::boy.get()
                                                                    : CharacterControler::girl.get());
    };
    MarkerLinks::subscribe = [](engine::Behaviour* listener, MarkerCalls calls) {
        if (CharacterEventsBroadcaster* b = CharacterEventsBroadcaster::characterEventsBroadcaster()) {
            MarkerSubscribeNow(listener, calls, *b);
            // Both paths answer true, so the caller cannot tell an immediate subscription from a
            // waiting one.
            return true;
        }
        // Late: once the broadcaster registers, this waiter drops itself and subscribes.
        auto token = std::make_shared<engine::Event<>::Token>(0);
        *token = CharacterEventsBroadcaster::BroadcasterLoaded.Subscribe([listener = engine::Ref<engine::Behaviour>(listener), calls, token] {
            // The token exists only after Subscribe returns, later than this lambda is built; the
            // shared cell lets the lambda read it here.
            CharacterEventsBroadcaster::BroadcasterLoaded.Unsubscribe(*token);
            if (CharacterEventsBroadcaster* b = CharacterEventsBroadcaster::characterEventsBroadcaster(); b && listener)
                MarkerSubscribeNow(listener.get(), calls, *b);
        });
        return true;
    };
}

}  // namespace tavlin
