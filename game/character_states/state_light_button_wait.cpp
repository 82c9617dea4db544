/*
 * Runs the step in which a child can feed its light by key, playing the light animation beside the
 * idle one. Each step first settles whether the touch button for light is offered: only inside a
 * light level and with a generator on the child. The two animation requests are built on first
 * need and kept for later steps.
 */
#include "game/character_states/state_light_button_wait.h"

#include <array>

#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/input/mobile_input.h"
#include "game/minigames/light_generator.h"

namespace tavlin {

namespace {

// Asks for a change only when the button's status differs, so it can be called every step.
void LightButtonOffer(bool on) {
    MobileInput* touch = MobileInput::Instance();
    if (touch && touch->GetStatusOfAvailableButton(GameKeyTypes::Light) != on)
        touch->UpdateAvailableButtons(GameKeyTypes::Light, on);
}

}  // namespace

ChildStatePtr State_LightButtonWait::ExecuteState(CharacterControler& o) {
    o.myState.isControlled = true;
    if (!idle_) idle_ = LoopRequest(FindTagged(o, {"Idle", "Alone", "Main"}));
    if (!o.myState.insideLightLevel) {
        LightButtonOffer(false);
        return nullptr;
    }
    LightGenerator* generator = o.GetComponentInChildren<LightGenerator>();
    if (!generator) {
        LightButtonOffer(false);
        if (o.animator && idle_->data()) o.animator->SetAnimation(idle_);
        return nullptr;
    }
    // The time is put back to zero before the key is read, so a push starts from zero.
    generator->currentTime = 0;
    LightButtonOffer(true);
    if (GameInputEvent::current().lightDown()) {
        const bool moving = o.movement && o.movement->currentSpeed() != 0;
        generator->Pushed(moving, &o);
    }
    if (!light_) light_ = LoopRequest(FindTagged(o, {"Light", "Slow"}));
    if (o.animator && idle_->data()) {
        const std::array<AnimationRequest, 1> parallel{light_};
        o.animator->SetAnimationParallel(idle_, parallel);
    }
    return nullptr;
}

}  // namespace tavlin
