#pragma once
// SubtitlesUGUI: the subtitle view under a movie. So far it keeps the movie's SubRip text (the
// markup turned into the text component's) and empties its two text fields; timing the lines
// against the movie belongs to the subtitles' own screen.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"

namespace tavlin {

class SubtitlesUGUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;        // the line
    engine::Ref<engine::Text> textShadow;  // its outline copy

    template <class V> void Fields(V& v) {
        v("text", text);
        v("textShadow", textShadow);
    }

    // "<font color=" becomes "<color=", "</font>" becomes "</color>", "<u>" and "</u>" go.
    void SetSubtitles(const std::string& srt);
    void ClearText();
    void StopSubtitle() { playing = false; }
    void SetFontToLocale() {}

    std::string subtitles;  // the converted text of the current movie
    bool playing = false;
};

}  // namespace tavlin
