/*
 * Switches the movie object on and starts a routine that only logs and waits one frame, or
 * switches the object off when play is false.
 */
#include "game/stage/movie.h"

#include "engine/core/log.h"

namespace tavlin {

engine::Routine Movie::Play() {
    engine::Log::Info("movie start");
    co_await engine::WaitForNextFrame{};
}

void Start_Scene_Movie::Start() {
    if (play) {
        Play();
        return;
    }
    if (Movie* m = movie.get()) m->gameObject()->SetActive(false);
}

void Start_Scene_Movie::Play() {
    Movie* m = movie.get();
    if (!m) return;
    m->gameObject()->SetActive(true);
    m->StartRoutine(m->Play());
}

}  // namespace tavlin
