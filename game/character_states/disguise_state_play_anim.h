#pragma once
// Disguise_State_PlayAnim: the disguise plays one scripted animation, with actions at its
// start, after its first loop and at its end, and holds until something switches it again.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/save/guid_touple.h"

namespace tavlin {

class Animations;

class Disguise_State_PlayAnim : public DisguiseState, public ISaveState {
public:
    Disguise_State_PlayAnim() = default;  // for restoring
    Disguise_State_PlayAnim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd,
                            ActionAndCaller onFirstLoop, bool loop, bool showShadow)
        : Disguise_State_PlayAnim(std::move(animationName), std::move(onStart), std::move(onEnd),
                                  std::move(onFirstLoop), loop, false, showShadow) {}
    Disguise_State_PlayAnim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd,
                            ActionAndCaller onFirstLoop, bool loop, bool onHip, bool showShadow)
        : animationName(std::move(animationName)), onStart(std::move(onStart)), onEnd(std::move(onEnd)),
          onFirstLoop(std::move(onFirstLoop)), onHip(onHip), showShadow(showShadow), loop(loop) {}

    std::string animationName;
    ActionAndCaller onStart, onEnd, onFirstLoop;
    engine::Ref<Animations> enemyAnim;  // the animations that play
    bool returnToLastAfterTime = false;
    float blockForHowLong = 0;  // kept and saved only
    AnimationRequest lastAnimation;  // what played before
    bool useCustomTags = false;
    std::vector<std::string> customTags;
    engine::Ref<DisguiseController> o;
    bool onHip = false;
    bool showShadow = false;
    bool loop = false;
    bool skipOnInterrupt = false;
    bool killRootMotionY = false;
    engine::Vector2 rootMotionScale{1, 1};

    DisguiseStatePtr EnterState(DisguiseController& owner) override;
    DisguiseStatePtr ExitState(DisguiseController& owner) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void Ended();
    // The animation's callbacks outlive the state; they reach it only while it is alive.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
