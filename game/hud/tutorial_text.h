#pragma once
// TutorialText: the tutorial caption panel. It slides in from the screen's left edge (hidden at
// minus its scaled width, shown at 0) and out again, and stays shown at least the minimal time
// after it finished sliding in.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {

class TutorialText : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> target;  // the panel, anchored at the left edge
    engine::Ref<TavlinUIText> txt;
    float minimalTutorialDisplayTime = 0;
    float lastDisplayTime = 0;  // game time the last caption started, then finished, sliding in

    template <class V> void Fields(V& v) {
        v("target", target);
        v("txt", txt);
        v("minimalTutorialDisplayTime", minimalTutorialDisplayTime);
    }

    // Slides the caption in; during a slide-in only the text changes.
    void TurnOn(float fadeInTime, const std::string& text);
    // Slides it out once its minimal time is up (the text is not used).
    void TurnOff(float fadeOutTime, const std::string& text);
    bool SlidingIn() const { return engine::RoutineScheduler::Running(slideIn_); }
    bool SlidingOut() const { return engine::RoutineScheduler::Running(slideOut_); }

private:
    engine::Routine SlideIn(float fadeInTime, std::string text);
    engine::Routine SlideOut(float fadeOutTime);
    float HiddenX() const;
    void SetX(float x);
    float X() const;
    engine::RoutineHandle slideIn_, slideOut_;
};

}  // namespace tavlin
