#pragma once
// SubtitleDisplayer: shows a movie's subtitles as game time passes, cross-fading between two
// text elements at the same place. The clock starts once both elements have faded out.
#include <string>

#include "engine/animation/easing.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"
#include "game/ui/srt_parser.h"

namespace tavlin {

class SubtitleDisplayer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Text> Text2;
    float FadeTime = 0.3f;
    bool stopSubtitle = false;

    template <class V> void Fields(V& v) {
        v("Text", Text);
        v("Text2", Text2);
        v("FadeTime", FadeTime);
    }

    engine::Routine Begin(std::string content);
    void StopSubtitle() { stopSubtitle = true; }
    engine::Routine FadeTextIn(engine::Ref<engine::Text> text);
    engine::Routine FadeTextOut(engine::Ref<engine::Text> text);
    // The element's alpha to that of `toColor` over FadeTime; the other channels stay.
    engine::Routine Fade(engine::Ref<engine::Text> text, engine::Color toColor, engine::EaseType ease);
};

}  // namespace tavlin
