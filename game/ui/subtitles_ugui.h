#pragma once
// SubtitlesUGUI: the subtitle view under a movie. The movie player hands it the SubRip text
// (the markup turned into the text component's); when the video starts it runs the displayer,
// unless the player switched subtitles off.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/video/video_player.h"
#include "game/ui/subtitle_displayer.h"

namespace tavlin {

class SubtitlesUGUI : public engine::Behaviour {
public:
    engine::Ref<engine::VideoPlayer> _mediaPlayer;
    engine::Ref<SubtitleDisplayer> subtitleDisplayer;

    template <class V> void Fields(V& v) {
        v("_mediaPlayer", _mediaPlayer);
        v("subtitleDisplayer", subtitleDisplayer);
    }

    // "<font color=" becomes "<color=", "</font>" becomes "</color>", "<u>" and "</u>" go.
    void SetSubtitles(const std::string& data);
    void ClearText();
    void StopSubtitle();
    // Font and outline of the language in play; right to left exactly in Hebrew.
    void SetFontToLocale();
    void ChangeMediaPlayer(engine::VideoPlayer* newPlayer);

    void Start() override;
    void OnDestroy() override;

    std::string cachedData;  // the prepared text of the current movie

private:
    engine::Routine SubscribeNextFrame();
    void OnVideoStarted();
    int startedToken_ = 0;
    engine::Ref<engine::VideoPlayer> subscribed_;
};

}  // namespace tavlin
