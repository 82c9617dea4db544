#pragma once
// The scooter track's obstacles: the small one costs a boost level (or crashes the ride with
// none left), the big one ends the lone ride at once, the sneak one ends it unless the child
// sneaks. Small and big ones count a mistake on the scene's BikeAchievementCounter when there
// is one. After a crash the truck drives on through the obstacle's own routine until a
// checkpoint restore stops it.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/core/save_state.h"

namespace engine {
class Collider2D;
}

namespace tavlin {


// Drives the truck right by `truckSpeed` per second for as long as its host runs routines.
engine::Routine MoveTruck(float truckSpeed, engine::Ref<engine::GameObject> truckSprite);

class SmallBikeObstacle : public engine::Behaviour, public ISaveState {
public:
    engine::Ref<CharacterControler> owner;
    engine::Ref<engine::GameObject> scooter;
    engine::Ref<Animations> animSlupki;  // optional figure of the obstacle
    std::string taganim = "fall4";
    template <class V> void Fields(V& v) {
        v("animSlupki", animSlupki);
        v("taganim", taganim);
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void ReturnToIdle();
    std::string ProcessSave() override { return "a"; }
    void RestoreFromSave(const std::string&) override { StopAllRoutines(); }
};

class BigBikeObstacle : public engine::Behaviour, public ISaveState {
public:
    template <class V> void Fields(V&) {}
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    std::string ProcessSave() override { return "a"; }
    void RestoreFromSave(const std::string&) override { StopAllRoutines(); }
};

class SneakBikeObstacle : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
