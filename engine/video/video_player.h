#pragma once
// VideoPlayer: plays a movie's description (movie_description.h) on scaled game time, the clock
// the subtitles read. Prepare reads the description and reports the frame after the call:
// prepared, or an error (also logged) and never prepared. Play starts playback (preparing
// first when needed); started comes in the video phase when playback begins, loopPointReached
// once the clock is past the duration. Nothing is decoded or shown: the player names the
// texture it draws into and the timed frame image showing now.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/component.h"
#include "engine/video/movie_description.h"

namespace engine {

class VideoPlayer : public Component {
public:
    const std::string& url() const { return url_; }
    // A new url stops the player.
    void SetUrl(std::string url);
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool looping) { isLooping_ = looping; }
    // The raw-image texture the movie draws into.
    const std::string& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::string name) { targetTexture_ = std::move(name); }

    void Prepare();
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();

    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the movie.
    double time() const { return time_; }
    void SetTime(double seconds);
    // The movie's length and size once prepared (0 before).
    double length() const { return movie_ ? movie_->duration : 0; }
    int width() const { return movie_ ? movie_->width : 0; }
    int height() const { return movie_ ? movie_->height : 0; }
    // The image of the timed frame showing now, or empty.
    const std::string& currentFrame() const;

    void SetDirectAudioVolume(std::uint16_t track, float volume);  // clamped to [0, 1]
    float GetDirectAudioVolume(std::uint16_t track) const;         // 1 unless set

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    template <class V>
    void Fields(V& v) {
        v("url", url_);
        v("isLooping", isLooping_);
        v("targetTexture", targetTexture_);
    }

    void OnDisable() override;
    void OnDestroy() override;

    // Video phase step.
    void Step(long frame);
    // Nothing left to do in the video phase.
    bool idle() const { return state_ == State::Idle || state_ == State::Prepared || state_ == State::Paused; }

private:
    enum class State { Idle, Preparing, Prepared, Playing, Paused };
    void Fail(const std::string& reason);

    std::string url_;                 // under the streamed assets' Movies/
    bool isLooping_ = false;          // starts over at the end instead of stopping
    std::string targetTexture_;       // raw-image texture name

    State state_ = State::Idle;
    long prepareFrame_ = 0;           // video frame of the Prepare call
    bool playWhenPrepared_ = false;
    bool startPending_ = false;       // started is raised in the next video step
    double time_ = 0;
    std::optional<MovieDescription> movie_;
    std::vector<float> audioVolumes_;
};

}  // namespace engine
