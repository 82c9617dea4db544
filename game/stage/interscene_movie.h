#pragma once
// IntersceneMovie: the persistent player of the intro movies. While a movie plays it holds the
// root's cutscene flag, and the stage loader waits for the flag to clear.
#include <functional>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/ui/intro_outro_list.h"

namespace tavlin {

class IntersceneMovie : public engine::Behaviour {
public:
    static IntersceneMovie* instance() { return instance_.get(); }

    // Starts the movie of data; callback (may be empty) runs once it has stopped.
    void Play(const IntroData& data, std::function<void()> callback);

    void Awake() override;

private:
    static inline engine::Ref<IntersceneMovie> instance_;
};

}  // namespace tavlin
