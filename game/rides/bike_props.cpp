/*
 * Turns trigger entries on the track into changes of the running State_Bike: lane flags, boost
 * level, or a jump. The jump is a state of its own that holds the chase and returns that same
 * object on landing, so boost and lanes survive it. Until then BikeChaseOf finds no chase for the
 * rider, and zones and obstacles leave it alone.
 */
#include "game/rides/bike_props.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/rides/ride_steps.h"
#include "game/rides/state_bike.h"

namespace tavlin {
// A non-null result means *child was set. The child is also written when it is in some other
// state, but stays untouched without the tag or controller, so callers start it at nullptr.
std::shared_ptr<State_Bike> BikeChaseOf(engine::Collider2D* other, CharacterControler** child) {
    if (!other || other->gameObject()->tag() != CharacterControler::TAG_CHARACTER) return nullptr;
    CharacterControler* c = other->gameObject()->GetComponent<CharacterControler>();
    if (!c) return nullptr;
    if (child) *child = c;
    return std::dynamic_pointer_cast<State_Bike>(c->currentState());
}

void ChangeBikeLane::OnTriggerEnter2D(engine::Collider2D* other) {
    std::shared_ptr<State_Bike> chase = BikeChaseOf(other);
    if (!chase || !chase->action || lane < 1 || lane > ride::kLaneFlags) return;
    std::vector<bool>& rows = chase->action->rows;
    // Flags added here start as not allowed; lane 3 then writes rows[2].
    if (rows.size() < ride::kLaneFlags) rows.resize(ride::kLaneFlags, false);
    rows[static_cast<size_t>(lane - 1)] = allow;
}

void BikeBoost::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = nullptr;
    std::shared_ptr<State_Bike> chase = BikeChaseOf(other, &child);
    if (child) owner = child;
    // Level 3 is the top: a zone entered at 2 still counts, one entered at 3 changes nothing.
    if (!chase || chase->boostPower > 2) return;
    chase->boostPower += 1;
    chase->normalizeSpeed = false;
    if (CharacterMotor* m = child->movement.get())
        if (VerticalMovement* v = m->vertical.get()) v->aboveGroundSmoothing += 1.5f;
    chase->changedRowRecently = true;
    chase->basicDistance -= 15;
    chase->focusChange -= 0.05f;
    if (chase->boostPower == 3 && chase->girlanim) {
        // Held weakly so that the girl's animation doesn't keep a finished chase alive.
        std::weak_ptr<State_Bike> weak = chase;
        ride::Play(chase->girlanim.get(), "close1", false, true, nullptr,
                   std::make_shared<AnimationCallback>(
                       [weak] {
                           if (auto s = weak.lock()) s->ChangeClose2Anim();
                       },
                       true));
    }
    ride::Play(ride::AnimationsIn(chase->bike()), "boost", false, true,
               std::make_shared<AnimationCallback>([self = engine::Ref<BikeBoost>(this)] {
                   if (BikeBoost* b = self.get()) b->ReturnToIdle();
               }));
    ride::PlayChild(*child, "hulajnogaBoost", false, true);
    ride::LogBoost(chase->boostPower);
}

void BikeBoost::ReturnToIdle() {
    CharacterControler* c = owner.get();
    if (!c) return;
    auto chase = std::dynamic_pointer_cast<State_Bike>(c->currentState());
    // The boost clip ends later, when the rider may already be jumping or have crashed; idle must
    // not replace that state's animation.
    if (!chase) return;
    ride::Play(ride::AnimationsIn(chase->bike()), "idle", true);
    ride::PlayChild(*c, "hulajnogaIdle", true);
}

void BikeJump::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = nullptr;
    std::shared_ptr<State_Bike> chase = BikeChaseOf(other, &child);
    if (!chase || !child->stateMachine) return;
    child->stateMachine->SwitchState(std::make_shared<State_BikeJump>(chase, this));
}

State_BikeJump::State_BikeJump(std::shared_ptr<State_Bike> chase, BikeJump* j) : jump(j), state_Bike(std::move(chase)) {}

ChildStatePtr State_BikeJump::EnterState(CharacterControler& o) {
    if (auto* own = o.GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    if (CharacterMotor* m = o.movement.get()) m->Zero_Speed();
    BikeJump* j = jump.get();
    if (j) curve = j->curve;
    if (state_Bike) movingSpeed = state_Bike->currentSpeed;
    // With the zone at x 100 and target.x 12 the landing is at 112; a rider entering at 99 has
    // maxdis 13.
    x = j ? j->transform()->position().x + j->target.x : o.transform()->position().x;
    maxdis = std::fabs(o.transform()->position().x - x);
    startingy = o.transform()->position().y;
    return nullptr;
}

ChildStatePtr State_BikeJump::ExecuteState(CharacterControler& o) {
    engine::Transform* t = o.transform();
    const engine::Vector3 p = t->position();
    // Running right, this holds until the rider reaches or passes x, so landing can overshoot by
    // up to one frame's step.
    if (!(goingLeft * (p.x - x) < 0)) return state_Bike;
    const float d = std::fabs(p.x - x);
    // With maxdis 13 and 6.5 left, progress is 0.5. The curve's value is added to the height at
    // take-off.
    const float progress = maxdis > 0 ? (maxdis - d) / maxdis : 1;
    t->SetPosition({p.x + movingSpeed * goingLeft * engine::Time::deltaTime(), startingy + curve.Evaluate(progress), p.z});
    engine::Log::Info(std::to_string(d));
    if (state_Bike) ride::DriveTruck(state_Bike->truck(), state_Bike->truckSpeed);
    return nullptr;
}

ChildStatePtr State_BikeJump::ExitState(CharacterControler& o) {
    // Pairs with EnterState; without it the rider would stay without a collider and miss later
    // triggers.
    if (auto* own = o.GetComponent<engine::Collider2D>()) own->SetEnabled(true);
    return nullptr;
}

}  // namespace tavlin
