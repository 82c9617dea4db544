/*
 * The StageLoaded subscription made in Start ends the climb by disabling the component, and
 * OnDestroy drops that subscription.
 */
#include "game/stage/signal_dummy.h"

#include "engine/core/time.h"
#include "game/tavlin_game.h"

namespace tavlin {

void SignalDummy::Start() {
    engine::Ref<SignalDummy> self(this);
    token_ = TavlinGame::StageLoaded.Subscribe([self] {
        if (SignalDummy* d = self.get()) {
            d->SetEnabled(false);
            d->gameLoadingDone = true;
        }
    });
    startPosition = transform()->position();
}

void SignalDummy::Update() { transform()->Translate({0, engine::Time::deltaTime(), 0}); }

void SignalDummy::OnDestroy() {
    // A token still at 0 means Start has not subscribed yet.
    if (token_) TavlinGame::StageLoaded.Unsubscribe(token_);
}

}  // namespace tavlin
