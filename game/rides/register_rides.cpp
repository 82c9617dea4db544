/*
 * Makes the ride states and track components known to the two registries under string names.
 * States go to ChildStateRegistry and components to ComponentRegistry, so a new ride type needs a
 * line in the matching block.
 */
#include "game/rides/register_rides.h"

#include "engine/scene/component_registry.h"
#include "game/character_states/child_state.h"
#include "game/rides/bike_cut_scenes.h"
#include "game/rides/bike_obstacles.h"
#include "game/rides/bike_props.h"
#include "game/rides/state_bike.h"
#include "game/rides/state_bike_game_over.h"
#include "game/rides/state_drezyna.h"
#include "game/rides/state_wanna.h"

namespace tavlin {

void RegisterRideComponents() {
    static bool done = false;
    // Repeated calls return here, so each type is registered once per run.
    if (done) return;
    done = true;
    // The string is the key and here equals the class name. It isn't derived from the type:
    // renaming a class leaves the key as it was, and changing the key breaks lookups by the old
    // one.
    ChildStateRegistry::Register<State_Bike>("State_Bike");
    ChildStateRegistry::Register<State_BikeJump>("State_BikeJump");
    ChildStateRegistry::Register<State_Bike_GameOver>("State_Bike_GameOver");
    ChildStateRegistry::Register<State_Bike_CutScene>("State_Bike_CutScene");
    ChildStateRegistry::Register<State_Bike_CutScene2>("State_Bike_CutScene2");
    ChildStateRegistry::Register<State_Bike_CutScene3>("State_Bike_CutScene3");
    ChildStateRegistry::Register<State_Drezyna>("State_Drezyna");
    ChildStateRegistry::Register<State_Drezyna_Wait>("State_Drezyna_Wait");
    ChildStateRegistry::Register<State_Wanna>("State_Wanna");
    ChildStateRegistry::Register<State_Wanna_2_Person>("State_Wanna_2_Person");
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ChangeBikeLane>("ChangeBikeLane");
    ComponentRegistry::Register<BikeBoost>("BikeBoost");
    ComponentRegistry::Register<BikeJump>("BikeJump");
    ComponentRegistry::Register<CarBikeMover>("CarBikeMover");
    ComponentRegistry::Register<Bike_Influence_Point_Enable>("Bike_Influence_Point_Enable");
    ComponentRegistry::Register<SmallBikeObstacle>("SmallBikeObstacle");
    ComponentRegistry::Register<BigBikeObstacle>("BigBikeObstacle");
    ComponentRegistry::Register<SneakBikeObstacle>("SneakBikeObstacle");
}

}  // namespace tavlin
