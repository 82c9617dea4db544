#pragma once
// TutorialText: the tutorial caption. For now it keeps the text it was told to show and logs
// each change; the fades belong to the caption's own screen.
#include <string>

#include "engine/object/game_object.h"

namespace tavlin {

class TutorialText : public engine::Behaviour {
public:
    bool on = false;
    std::string text;  // the caption's translation key

    // Shows the caption; when it is already on only the text changes.
    void TurnOn(float fadeInTime, const std::string& caption);
    void TurnOff(float fadeOutTime, const std::string& caption);
};

}  // namespace tavlin
