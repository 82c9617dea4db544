#pragma once
// Disguise_State_PlayAnim: the disguise plays one animation with start, end and first-loop
// actions. Only its settings exist yet; the disguise states fill in how it plays.
#include <string>

#include "engine/math/vector2.h"
#include "game/character_states/disguise_states.h"
#include "game/save/guid_touple.h"

namespace tavlin {

class Disguise_State_PlayAnim : public DisguiseState {
public:
    Disguise_State_PlayAnim() = default;
    Disguise_State_PlayAnim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd,
                            ActionAndCaller onFirstLoop, bool loop, bool setHip, bool showShadow)
        : animationName(std::move(animationName)), onStart(std::move(onStart)), onEnd(std::move(onEnd)),
          onFirstLoop(std::move(onFirstLoop)), loop(loop), setHip(setHip), showShadow(showShadow) {}
    std::string animationName;
    ActionAndCaller onStart, onEnd, onFirstLoop;
    bool loop = false;
    bool setHip = false;
    bool showShadow = true;
    engine::Vector2 rootMotionScale{1, 1};
    bool killRootMotionY = false;
    bool skipFinishOnInterrupt = true;
};

}  // namespace tavlin
