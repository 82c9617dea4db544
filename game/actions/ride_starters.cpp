/*
 * Moves children into, between and out of the ride states, and adjusts a ride that is already
 * running. Each action finds its child, usually from the object that triggered it, and either
 * switches that child's state machine or writes to the current ride state. The scooter scenes form
 * a chain: the second needs a running State_Bike and the third needs the second's state, because
 * each takes speeds and objects over from the one before. An action whose required state is not
 * current does nothing. Only the dismount runs over several frames, as a routine that ends in an
 * animation callback.
 */
#include "game/actions/ride_starters.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/achievements/achievement_counters.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/camera/pelvorn.h"
#include "game/camera/scenery/row_movement.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/operate_steps.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/rides/bike_cut_scenes.h"
#include "game/rides/ride_steps.h"
#include "game/rides/state_bike.h"
#include "game/rides/state_drezyna.h"
#include "game/rides/state_wanna.h"
#include "game/scripting/child_rules.h"

namespace tavlin {
namespace {

// Gives null for a missing child, for a child without a state and for a state of another type, so
// one test by the caller covers all three. The returned pointer shares ownership: the state stays
// alive while it is being read, even after the machine has switched away from it.
template <class S>
std::shared_ptr<S> RideStateOf(CharacterControler* c) {
    return c ? std::dynamic_pointer_cast<S>(c->currentState()) : nullptr;
}

void RideSwitch(CharacterControler& c, ChildStatePtr state) {
    if (c.stateMachine) c.stateMachine->SwitchState(std::move(state));
}

}  // namespace

void GA_Player_Get_Off_Bike::PerformedAction() {
    CharacterControler* child = ChildOf(objectUsing.get());
    if (!child) return;
    StartRoutine(GetOff(this, child));
}

// Works in three stages: brake, detach and set up the camera, then play the dismount and free the
// child when it ends. The references are looked up again after the braking, since the action or
// the child may be destroyed during those frames.
engine::Routine GA_Player_Get_Off_Bike::GetOff(engine::Ref<GA_Player_Get_Off_Bike> self,
                                               engine::Ref<CharacterControler> child) {
    if (auto scene = RideStateOf<State_Bike_CutScene3>(child.get())) {
        while (scene->currentSpeed > 0) {
            // Braking takes 10 units of speed off per second, so a scooter at 25 needs 2.5
            // seconds. The last step may go slightly below zero, which also ends the loop. A child
            // in any other state skips the braking.
            scene->currentSpeed -= 10 * engine::Time::deltaTime();
            co_await engine::WaitForNextFrame{};
        }
    }
    GA_Player_Get_Off_Bike* a = self.get();
    CharacterControler* c = child.get();
    if (!a || !c) co_return;
    engine::GameObject* scooter = a->bike.get();
    Animations* scooterAnim = ride::AnimationsIn(scooter);
    // Detached so that the scooter stays behind instead of moving with its former parent once the
    // child walks off.
    if (scooter) scooter->transform()->SetParent(nullptr, true);
    if (engine::GameObject* t = a->truck.get()) engine::Destroy(t);
    // The camera is optional. Without one, or without a Pelvorn on it, the child keeps the
    // camera2D it had.
    if (engine::GameObject* cam = a->newCamera.get())
        if (Pelvorn* follow = cam->GetComponent<Pelvorn>()) {
            follow->SetAsLeadingCamera();
            c->camera2D = follow;
        }
    operate::Hold(*c);
    ride::Play(scooterAnim, "GetDown", false, true);
    // Everything that gives control back is in this callback, so it runs once whether the
    // animation plays or not. It holds references and not raw pointers, because the action, the
    // child or the scooter can disappear while the clip is playing.
    auto finish = std::make_shared<AnimationCallback>([self, child, scooter = engine::Ref<engine::GameObject>(scooter)] {
        GA_Player_Get_Off_Bike* action = self.get();
        CharacterControler* rider = child.get();
        if (!action || !rider) return;
        // The follow-up action receives this action's own object as its caller, not the child, and
        // it fires before the child is back in State_FreeMove.
        if (GameplayAction* after = action->afterAnim.get()) after->Action(action->gameObject());
        RideSwitch(*rider, std::make_shared<State_FreeMove>());
        if (CharacterMotor* m = rider->movement.get()) {
            m->maxSpeed = 10;
            m->rectRightEnabled = true;
            m->rectLeftEnabled = true;
            if (VerticalMovement* v = m->vertical.get()) v->aboveGroundSmoothing = 50;
        }
        if (engine::GameObject* s = scooter.get())
            if (auto* mesh = s->GetComponentInChildren<engine::MeshRenderer>(true)) mesh->SetSortingOrder(0);
    });
    AnimRecord getDown = FindTagged(*c, {"GetDown"});
    if (getDown && c->animator) {
        auto request = std::make_shared<AnimationParams>(getDown);
        request->endOnHip = true;
        request->onFinish.push_back(finish);
        c->animator->SetAnimation(request);
    } else {
        // Without a GetDown record or an animator no finish event would arrive, and the child
        // would never reach State_FreeMove.
        finish->Run();  // nothing to wait for
    }
    co_await engine::WaitForNextFrame{};
}

CharacterControler* BikeCutSceneAction::Rider() const { return ChildOf(objectUsing.get()); }

void GA_Bike_CutScene1::PerformedAction() {
    CharacterControler* c = Rider();
    if (!c) return;
    // The object carrying this action is attached to the child and also handed to the new state,
    // so it travels with the ride from here on.
    gameObject()->transform()->SetParent(c->transform(), true);
    RideSwitch(*c, std::make_shared<State_Bike_CutScene>(truckSprite.get(), cameraPoint.get(), girl.get(), gameObject()));
}

void GA_Bike_CutScene2::PerformedAction() {
    CharacterControler* c = Rider();
    // A null child gives a null chase, so the one check below also covers the later use of c.
    auto chase = RideStateOf<State_Bike>(c);
    if (!chase) return;
    // Submitted only when a chase was really running, as the check above has already returned
    // otherwise.
    if (BikeAchievementCounter* counter = BikeAchievementCounter::instance()) counter->Submit();
    RideSwitch(*c, std::make_shared<State_Bike_CutScene2>(truckSprite.get(), cameraPoint.get(), chase->currentSpeed,
                                                          chase->truckSpeed, chase->bike(), chase->girlanim.get()));
}

void GA_Bike_CutScene3::PerformedAction() {
    CharacterControler* c = Rider();
    auto boost = RideStateOf<State_Bike_CutScene2>(c);
    if (!boost) return;
    RideSwitch(*c, std::make_shared<State_Bike_CutScene3>(truckSprite.get(), cameraPoint.get(), boost->currentSpeed,
                                                          boost->truckSpeed, boost->scooter.get(), boost->girl.get()));
}

void GA_Bike_Reset::PerformedAction() {
    auto chase = RideStateOf<State_Bike>(ChildOf(objectUsing.get()));
    if (!chase) return;
    chase->basicDistance = 60;
    chase->focusChange = 0.45f;
    chase->freezeTruckSpeed = true;
    // With boost power left, the truck is set 10 faster than the child: at a speed of 30 it gets
    // 40. Without any, it keeps its present speed.
    if (chase->boostPower > 0) chase->truckSpeed = chase->currentSpeed + 10;
}

void GA_Change_Row_Speed::PerformedAction() {
    if (RowMovement2* r = row.get()) r->baseSpeed = static_cast<float>(speed);
}

void GA_Start_Drezyna::PerformedAction() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    if (!boy || !girl) {
        engine::Log::Error("GA_Start_Drezyna on '" + name() + "' needs both children");
        return;
    }
    // The boy is the root of this ride: the draisine and the girl are both attached to him, and
    // his state receives her, while she only gets the waiting state.
    if (engine::GameObject* d = drezyna.get()) d->transform()->SetParent(boy->transform(), true);
    girl->transform()->SetParent(boy->transform(), true);
    RideSwitch(*boy, std::make_shared<State_Drezyna>(girl, deska.get(), deska2.get(), drezyna.get()));
    RideSwitch(*girl, std::make_shared<State_Drezyna_Wait>());
}

void GA_Drezyna_Loss_Control::PerformedAction() {
    if (auto ride = RideStateOf<State_Drezyna>(CharacterControler::boy.get())) ride->auto_ = true;
}

void GA_Start_Wanna::PerformedAction() {
    CharacterControler* steering = target.get();
    if (!steering) {
        engine::Log::Error("GA_Start_Wanna on '" + name() + "' has no child to steer");
        return;
    }
    for (CharacterControler* c : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        if (!c || !c->movement) continue;
        c->movement->Zero_Speed();
        // The ground check offset differs by child, -2 for the boy and -3 for the girl. Both are
        // prepared here, whichever of them is going to steer.
        if (VerticalMovement* v = c->movement->vertical.get()) v->groundCheckOffset.y = c->isBoy() ? -2.f : -3.f;
    }
    if (PelvornTriggerInfluence* i = inf.get()) i->gameObject()->SetActive(true);
    RideSwitch(*steering, std::make_shared<State_Wanna>(inf.get()));
    // The child that does not steer gets the passenger state. If there is no other child, the ride
    // still starts with one.
    if (CharacterControler* other = steering->getOtherCharacter())
        RideSwitch(*other, std::make_shared<State_Wanna_2_Person>());
}

void GA_Wanna_Change::PerformedAction() {
    auto ride = RideStateOf<State_Wanna>(ChildOf(objectUsing.get()));
    if (!ride) return;
    ride->canChange = canChange;
    ride->infSpeed = static_cast<float>(infSpeed);
    ride->maxSpeed = static_cast<float>(maxSpeed);
    ride->minSpeed = static_cast<float>(minSpeed);
}

void GA_Wanna_Lapanie::PerformedAction() {
    if (auto ride = RideStateOf<State_Wanna>(ChildOf(objectUsing.get()))) ride->Lap();
}

}  // namespace tavlin
