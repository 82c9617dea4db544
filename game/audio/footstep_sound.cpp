/*
 * Turns a character's movement into sound-engine values: a footstep switch for the ground, and a
 * speed parameter. The surface side is driven by events, as Start subscribes to the vertical
 * movement and each change ends in SendSwitch, while the speed side is polled in Update. The two
 * components share one parameter name but not its scale, and the second lets one child's value
 * depend on the other child when they are in a pair.
 */
#include "game/audio/footstep_sound.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/sound/sound_engine.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

void SendSurfaceToWwise::Start() {
    if (!emiterObject) {
        engine::Log::Error("Emiter object is not set in " + gameObject()->name());
        SetEnabled(false);
        return;
    }
    verticalMovement = GetComponent<VerticalMovement>();
    characterMotor = GetComponent<CharacterMotor>();
    if (VerticalMovement* vm = verticalMovement.get()) {
        vm->checkSurfaceType = true;
        engine::Ref<SendSurfaceToWwise> self = this;
        // The handler holds a Ref and tests it on each call, so an event raised after this
        // component is gone does nothing.
        token_ = vm->OnSurfaceChanged.Subscribe([self](SurfaceType type) {
            if (SendSurfaceToWwise* s = self.get()) s->SendSwitch(type);
        });
    }
    // Enabling serves the per-frame speed only; the surface subscription made above does not
    // depend on it.
    SetEnabled(sendSpeedRtpc && characterMotor);
}

void SendSurfaceToWwise::OnDestroy() {
    // A token of 0 stands for no subscription, as when Start stopped early for want of an emitter.
    if (VerticalMovement* vm = verticalMovement.get(); vm && token_) vm->OnSurfaceChanged.Unsubscribe(token_);
    token_ = 0;
}

void SendSurfaceToWwise::SendSwitch(SurfaceType type) {
    auto index = static_cast<size_t>(type);
    // There are five names, so a surface value of 5 or more is dropped and the previous switch
    // stays.
    if (index >= switch_value.size()) return;
    engine::SoundEngine::SetSwitch(SURFACE_SWITCH_GROUP, switch_value[index], emiterObject.get());
}

float SendSurfaceToWwise::SpeedValue() const {
    const CharacterMotor* m = characterMotor.get();
    if (!m || m->currentSpeed() == 0) return 0;
    // Sneaking is tested before running, so a motor with both flags set gives 0.3.
    if (m->sneaking) return 0.3f;
    if (m->running) return 1;
    return 0.5f;
}

void SendSurfaceToWwise::Update() {
    if (engine::GameObject* target = emiterObject.get()) engine::SoundEngine::SetRTPCValue(SPEED_RTPC, SpeedValue(), target);
}

void WWiseSpeedSetter::Start() {
    controler = GetComponent<CharacterControler>();
    if (CharacterControler* c = controler.get()) {
        // The controller's own movement wins; the motor on this object is only the fallback.
        motor = c->movement ? c->movement.get() : GetComponent<CharacterMotor>();
        myType = c->myType;
    }
}

namespace {

CharacterMotor* WWiseSpeedMotorOf(const engine::Ref<CharacterControler>& child) {
    return child ? child->movement.get() : nullptr;
}

bool WWiseSpeedInPair(const engine::Ref<CharacterControler>& c) { return c && c->myState.inPair(); }

}  // namespace

float WWiseSpeedSetter::GetRTPCForBoy() const {
    // In a pair the boy follows the girl's running and ignores his own sneaking; a missing girl
    // gives 0.66.
    if (WWiseSpeedInPair(controler)) {
        CharacterMotor* girl = WWiseSpeedMotorOf(CharacterControler::girl);
        return girl && girl->running ? 1.0f : 0.66f;
    }
    return motor && motor->sneaking ? 0.0f : 0.66f;
}

float WWiseSpeedSetter::GetRTPCForGirl() const {
    if (WWiseSpeedInPair(controler)) {
        CharacterMotor* boy = WWiseSpeedMotorOf(CharacterControler::boy);
        return boy && boy->sneaking ? 0.0f : 0.66f;
    }
    return motor && motor->running ? 1.0f : 0.66f;
}

void WWiseSpeedSetter::Update() {
    CharacterMotor* m = motor.get();
    if (!m) return;
    float value = myType == CharacterType::boy ? GetRTPCForBoy() : GetRTPCForGirl();
    engine::SoundEngine::SetRTPCValue(SPEED_RTPC, value, m->gameObject());
}

}  // namespace tavlin
