#include "game/stage/interscene_movie.h"

#include "engine/core/log.h"

namespace tavlin {

void IntersceneMovie::Awake() {
    if (instance_) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void IntersceneMovie::Play(const IntroData& data, std::function<void()> callback) {
    // No video is shown yet: the movie counts as over at once.
    engine::Log::Info("Intro movie " + data.introName + " not shown");
    if (callback) callback();
}

}  // namespace tavlin
