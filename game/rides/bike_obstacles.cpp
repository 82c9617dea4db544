/*
 * Reacts to the rider's collider entering an obstacle's trigger. Each handler asks BikeChaseOf for
 * the running chase and does nothing while the rider is in another state, such as a jump. A crash
 * replaces the chase through the child's state machine, so the small and big obstacles first start
 * MoveTruck on themselves with the chase's truck and speed.
 */
#include "game/rides/bike_obstacles.h"

#include <memory>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "game/achievements/achievement_counters.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/rides/bike_props.h"
#include "game/rides/ride_steps.h"
#include "game/rides/state_bike.h"
#include "game/rides/state_bike_game_over.h"

namespace tavlin {
namespace {

void ObstacleCountMistake() {
    if (BikeAchievementCounter* counter = BikeAchievementCounter::instance()) counter->UpdateMistakes(1);
}

void ObstacleGameOver(CharacterControler& c) {
    if (!c.stateMachine) return;
    GameOverParameters request;
    request.target = &c;
    c.stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(std::move(request)));
}

}  // namespace

engine::Routine MoveTruck(float truckSpeed, engine::Ref<engine::GameObject> truckSprite) {
    // The loop has no exit of its own: it ends with the host's routines, which RestoreFromSave
    // stops. The speed is a copy, so later changes to the chase's truckSpeed don't reach it.
    while (true) {
        ride::DriveTruck(truckSprite.get(), truckSpeed);
        co_await engine::WaitForNextFrame{};
    }
}

void SmallBikeObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = nullptr;
    std::shared_ptr<State_Bike> chase = BikeChaseOf(other, &child);
    if (!chase) return;
    owner = child;
    ObstacleCountMistake();
    ride::PlayChild(*child, "hulajnogaSmall", false, true);
    // While alreadyMovingAfterHit is set the level stays, but the changes below still apply. A hit
    // at level 1 leaves 0 and the ride goes on; at level 0 it gives -1 and the crash branch runs.
    if (!chase->alreadyMovingAfterHit) chase->boostPower -= 1;
    ride::LogBoost(chase->boostPower);
    // Distance, focus and smoothing move by the same amounts as in BikeBoost, with opposite signs;
    // keep the two in step.
    chase->basicDistance += 15;
    chase->normalizeSpeed = false;
    chase->focusChange += 0.05f;
    if (Animations* figure = animSlupki.get()) ride::Play(figure, taganim, false, true);
    if (CharacterMotor* m = child->movement.get())
        if (VerticalMovement* v = m->vertical.get()) v->aboveGroundSmoothing -= 1.5f;
    GA_Get_On_Bike* action = chase->action.get();
    if (chase->boostPower < 0) {
        engine::GameObject* truck = action ? action->truckSprite.get() : nullptr;
        StartRoutine(MoveTruck(chase->truckSpeed, truck));
        if (child->stateMachine)
            child->stateMachine->SwitchState(std::make_shared<State_Bike_GameOver>(
                truck, action ? action->cameraPoint.get() : nullptr, chase->currentMaxSpeed, chase->truckSpeed,
                chase->bike()));
        // Without this return the "small" clip and its way back to idle would play over the crash.
        return;
    }
    scooter = chase->bike();
    ride::Play(ride::AnimationsIn(scooter.get()), "small", false, true,
               std::make_shared<AnimationCallback>([self = engine::Ref<SmallBikeObstacle>(this)] {
                   if (SmallBikeObstacle* o = self.get()) o->ReturnToIdle();
               }));
}

void SmallBikeObstacle::ReturnToIdle() {
    ride::Play(ride::AnimationsIn(scooter.get()), "idle", true);
    if (CharacterControler* c = owner.get()) ride::PlayChild(*c, "hulajnogaIdle", true);
}

void BigBikeObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = nullptr;
    std::shared_ptr<State_Bike> chase = BikeChaseOf(other, &child);
    // The two-person scooter's case belongs to its own ride.
    if (!chase) return;
    ObstacleCountMistake();
    ride::Play(ride::AnimationsIn(chase->bike()), "big", false, true);
    StartRoutine(MoveTruck(chase->truckSpeed, chase->truck()));
    ObstacleGameOver(*child);
}

void SneakBikeObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = nullptr;
    std::shared_ptr<State_Bike> chase = BikeChaseOf(other, &child);
    if (!chase) return;
    CharacterMotor* m = child->movement.get();
    // A child without a motor counts as not sneaking, so the ride ends.
    if (m && m->sneaking) return;
    ObstacleGameOver(*child);
}

}  // namespace tavlin
