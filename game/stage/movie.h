#pragma once
// Movie and Start_Scene_Movie: the components of an older start-scene movie, kept because
// scenes still carry them. They play nothing.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class Movie : public engine::Behaviour {
public:
    enum class MessageState { waitDuration = 0, waitToStart = 1, nextLine = 2 };

    std::vector<std::string> ids;
    std::vector<std::string> messages;
    std::vector<float> duration;
    std::vector<float> startTime;
    bool dataloaded = false;
    int currentLine = -1;
    float waitStartMaxTime = 0;
    float waitStartTimer = 0;
    float durationMaxTime = 0;
    float durationTimer = 0;
    MessageState state = MessageState::nextLine;
    bool messagePlaying = false;

    template <class V> void Fields(V& v) {
        v("ids", ids);
        v("messages", messages);
        v("duration", duration);
        v("startTime", startTime);
    }

    // Logs "movie start" and ends after one frame.
    engine::Routine Play();
    void Stop() { messagePlaying = false; }
};

class Start_Scene_Movie : public engine::Behaviour {
public:
    engine::Ref<Movie> movie;
    bool play = true;

    template <class V> void Fields(V& v) {
        v("movie", movie);
        v("play", play);
    }

    void Start() override;
    void Play();
};

}  // namespace tavlin
