#include "game/mechanisms/one_use_see_saw.h"

#include <cmath>

#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

void OneUseSeeSawSeat(CharacterControler* child, const engine::Ref<engine::Transform>& spot) {
    if (child && spot) child->transform()->SetPosition(spot->position() + engine::Vector3{0, 1.5f, 0});
}

void OneUseSeeSawRun(const engine::Ref<GameplayAction>& action, CharacterControler* caller) {
    if (GameplayAction* a = action.get()) a->Action(caller ? caller->gameObject() : nullptr);
}

}  // namespace

void OneUseSeeSaw::Start() {
    joint_ = GetComponent<engine::HingeJoint2D>();
    if (joint_) m = joint_->motor();
}

void OneUseSeeSaw::StartSwing() {
    // A second start while it runs would keep the waiting states to hand back.
    if (enabled() && takeover.myChar) return;
    takeover.Take(true);
    SetEnabled(true);
}

void OneUseSeeSaw::Exit() { takeover.GiveBackSeeSaw(); }

// The ride ends resting at the end the last swing sends it to: even counts at the lower limit,
// odd ones at the upper. A count that is not whole counts as even, so the ride always ends.
bool OneUseSeeSaw::Finished(engine::JointLimitState2D limit) const {
    using L = engine::JointLimitState2D;
    if (limit == L::Inactive) return false;
    const bool odd = std::fmod(maxUse, 2.0f) == 1.0f;
    return odd ? limit != L::LowerLimit : limit != L::UpperLimit;
}

void OneUseSeeSaw::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    const GameInputEvent& e = GameInputEvent::current();
    OneUseSeeSawSeat(CharacterControler::boy.get(), boySpot);
    OneUseSeeSawSeat(CharacterControler::girl.get(), girlSpot);
    const engine::JointLimitState2D limit = joint_ ? joint_->limitState() : engine::JointLimitState2D::Inactive;
    if (timesUsed >= maxUse) {
        if (!Finished(limit)) return;
        Exit();
        SetEnabled(false);
        OneUseSeeSawRun(end, takeover.myChar);
        return;
    }
    if (limit != engine::JointLimitState2D::Inactive && e.characterSwitchDown()) {
        CharacterControler* steered = CharacterControler::currentlyControlling();
        if (steered) CharacterControler::ManualSwitch(steered, steered->getOtherCharacter(), true);
        m.motorSpeed = -m.motorSpeed;
        if (joint_) {
            joint_->SetMotor(m);
            joint_->SetUseLimits(false);
            joint_->SetUseLimits(true);
        }
        timesUsed += 1;
    }
    if (timesUsed == triggerNumber) OneUseSeeSawRun(interrupt, takeover.myChar);
}

}  // namespace tavlin
