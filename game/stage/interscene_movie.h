#pragma once
// IntersceneMovie: the full-screen movie player before every stage and inside stages. It loads
// the movie's bank and subtitles, plays the video, posts the narration, holds the root's
// cutscene flag while it plays (the stage loader waits on it) and lets the player skip by
// holding for cutsceneSkipDelay seconds. Stopping takes five frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "game/stage/intro_data.h"
#include "game/ui/subtitles_ugui.h"

namespace tavlin {

class IntersceneMovie : public engine::Behaviour {
public:
    static constexpr const char* STOP_MOVIE_AUDIO = "Stop_music_cinematic";

    static IntersceneMovie* instance() { return instance_.get(); }
    // The subtitle folder of a language number.
    static const char* GetSubFolder(int language);

    engine::Ref<engine::Canvas> canvas;          // the movie canvas; a parent's when unset
    engine::Ref<engine::GameObject> skipText;    // the skip caption (carries a Text)
    engine::Ref<engine::Image> skipProgress;     // filled 0..1 while the skip is held
    engine::Ref<engine::VideoPlayer> mPlayer;
    engine::Ref<SubtitlesUGUI> subs;
    engine::Ref<engine::RawImage> targetVideo;   // the surface on this object
    float unfadeDuration = 0.15f;                // caption fade-in, seconds
    float cutsceneSkipDelay = 2;                 // hold time that skips, seconds

    template <class V> void Fields(V& v) {
        v("canvas", canvas);
        v("skipText", skipText);
        v("skipProgress", skipProgress);
        v("mPlayer", mPlayer);
        v("subs", subs);
        v("unfadeDuration", unfadeDuration);
        v("cutsceneSkipDelay", cutsceneSkipDelay);
    }

    // Run-time.
    engine::RoutineHandle fadeRoutine;
    bool wasOnPause = false;
    std::string lastBank;
    std::string narrator;
    // Called once when the movie has stopped; shared with the stop routines, which may outlive
    // the movie.
    std::shared_ptr<std::function<void()>> callback = std::make_shared<std::function<void()>>();
    bool isPlaying = false;
    bool skipVisible = false;
    bool skipVisibleEnd = false;
    float skipVisibleWithoutPressed = 0;
    float skipPressedTime = 0;

    void Play(const IntroData& data, std::function<void()> onStopped = nullptr);
    void Stop();
    void SetFontToCurrentLanguage();
    void ShowSkipText();
    void HideSkipText();
    void UpdateSkipLoading(float amount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void Prepared();
    void VideoEnded();
    void LoadSubtitles(const IntroData& data);
    engine::Routine StopWithDelay();
    engine::Routine ShowVideoAtEndOfFrame();
    engine::Routine FadeSkipText();

    int preparedToken_ = 0;
    int endToken_ = 0;
    static inline engine::Ref<IntersceneMovie> instance_;
};

}  // namespace tavlin
