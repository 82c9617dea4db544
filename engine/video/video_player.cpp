/*
 * Drives a movie through idle, preparing, prepared, playing and paused states, advancing a clock
 * rather than decoding pictures. Prepare and Play change the state and put the player on the video
 * clock's list; Step, run for listed players in the video phase, does the file reading,
 * timekeeping and event raising. Players at rest are dropped from that list, so leaving rest must
 * call Track again.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/object/game_object.h"
#include "engine/video/video_clock.h"

namespace engine {

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    if (state_ != State::Idle) return;
    state_ = State::Preparing;
    prepareFrame_ = video_detail::CurrentFrame();
    video_detail::Track(this);
}

void VideoPlayer::Play() {
    switch (state_) {
        case State::Idle:
            Prepare();
            playWhenPrepared_ = true;
            break;
        case State::Preparing: playWhenPrepared_ = true; break;
        // Only this case asks for the started event. Resuming from Paused leaves startPending_ as
        // it was, so a player paused before its first playing step still raises started after the
        // resume.
        case State::Prepared:
            state_ = State::Playing;
            startPending_ = true;
            video_detail::Track(this);
            break;
        case State::Paused:
            state_ = State::Playing;
            video_detail::Track(this);
            break;
        case State::Playing: break;
    }
}

void VideoPlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
    else if (state_ == State::Preparing) playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    state_ = State::Idle;
    playWhenPrepared_ = false;
    startPending_ = false;
    time_ = 0;
    movie_.reset();
}

void VideoPlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Without a movie the time stays 0; with a 31.5 second movie, 40 becomes 31.5.
    time_ = movie_ ? std::min(seconds, movie_->duration) : 0;
}

const std::string& VideoPlayer::currentFrame() const {
    static const std::string none;
    const std::string* image = movie_ ? movie_->FrameAt(time_) : nullptr;
    return image ? *image : none;
}

void VideoPlayer::SetDirectAudioVolume(std::uint16_t track, float volume) {
    // New entries get the unset volume 1: setting track 2 first also creates tracks 0 and 1 at
    // full volume.
    if (audioVolumes_.size() <= track) audioVolumes_.resize(track + 1u, 1.f);
    audioVolumes_[track] = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

float VideoPlayer::GetDirectAudioVolume(std::uint16_t track) const {
    return track < audioVolumes_.size() ? audioVolumes_[track] : 1.f;
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { Stop(); }

void VideoPlayer::Fail(const std::string& reason) {
    // Stopping first lets an error handler call Prepare again, which works from Idle only; Stop
    // keeps url_ for the message.
    Stop();
    std::string message = "VideoPlayer on \"" + gameObject()->name() + "\": cannot prepare \"" + url_ + "\": " + reason;
    Log::Error(message);
    errorReceived.Raise(this, message);
}

void VideoPlayer::Step(long frame) {
    Ref<VideoPlayer> self = this;  // a handler may destroy this player
    if (state_ == State::Preparing) {
        // A Prepare made in frame 7 is passed over by that frame's step and handled in frame 8.
        if (frame <= prepareFrame_) return;
        std::string error;
        auto path = MovieDescriptionPath(url_, error);
        if (!path) return Fail(error);
        if (!Files::Exists(*path)) return Fail(*path + ": no such movie description");
        auto text = Files::ReadAllText(*path);
        if (!text) return Fail(*path + ": cannot be read");
        auto movie = ParseMovieDescription(*text, error);
        if (!movie) return Fail(*path + ": " + error);
        movie_ = std::move(movie);
        state_ = State::Prepared;
        time_ = 0;
        // Taken before the handlers run. Playback starts only if they left the state at Prepared,
        // so a handler's own Stop or Play stands; started then follows in this same step.
        bool play = playWhenPrepared_;
        playWhenPrepared_ = false;
        prepareCompleted.Raise(this);
        if (!self) return;
        if (play && state_ == State::Prepared) Play();
    }
    if (state_ != State::Playing) return;
    if (startPending_) {
        // The clock starts from here: the first frame shows now.
        startPending_ = false;
        started.Raise(this);
        return;
    }
    time_ += Time::deltaTime();
    if (time_ < movie_->duration) return;
    // Keeps the overshoot: 31.6 in a 31.5 second movie becomes 0.1. The parser's rule that
    // durations exceed 0 keeps the division valid.
    if (isLooping_) time_ = std::fmod(time_, movie_->duration);
    else {
        time_ = movie_->duration;
        state_ = State::Prepared;  // at the end, still prepared
    }
    loopPointReached.Raise(this);
}

}  // namespace engine
