#pragma once
// State_Aim: the girl aims the slingshot while the aim trigger is held. The stick shapes the
// throw, the dotted line shows it, the aiming bone follows its sixth dot and the action key
// shoots (one stone at a time, none while the shot animation runs). A shot near a platform
// keeps her aiming for the slingshot's platform delay after the trigger is let go, or until
// the stone hits something. No slingshot or aiming bone: a logged line and free movement.
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class Animations;
class SlingAim;
class SlingShot;

class State_Aim : public ChildState {
public:
    static constexpr float kUpAbove = 45;    // poses by the aim angle
    static constexpr float kDownBelow = 20;
    static constexpr float kTriggerHeld = 0.1f;
    static constexpr float kTurnBelowSpeed = 0.2f;

    GameInputEvent e;
    engine::Ref<SlingShot> s;
    engine::Ref<SlingAim> sa;
    engine::Ref<Animations> animator;
    bool good = true;  // no shot animation runs
    float initRotation = 0;
    bool inPair = false;
    AnimRecord middle, up, down;
    AnimRecord shootMiddle, shootUp, shootDown;
    AnimationRequest aParams;
    bool onPlatformCooldown = false;
    float currentTime = 0;

    // The pose for an aim angle: 2 up, 1 middle, 0 down.
    static int PoseFor(float hg) { return hg > kUpAbove ? 2 : (hg < kDownBelow ? 0 : 1); }

    void ResetCooldown();
    void ShotBullet();

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    CallbackGuard guard_;
    int stoneHitToken_ = 0;
    bool broken_ = false;  // entered without slingshot or bone
};

}  // namespace tavlin
