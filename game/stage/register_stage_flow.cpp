/*
 * Enters the achievement counters, their manager, the extras manager and the minigame house in the
 * component registry, each under its class name.
 */
#include "game/stage/register_stage_flow.h"

#include "engine/scene/component_registry.h"
#include "game/minigames/minigame_house.h"
#include "game/achievements/achievement_counters.h"
#include "game/achievements/achievement_manager.h"
#include "game/ui/extras_manager.h"

namespace tavlin {

void RegisterStageFlowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AchievementManager>("AchievementManager");
    ComponentRegistry::Register<ClearRunAchievementCounter>("ClearRunAchievementCounter");
    ComponentRegistry::Register<LightGirlAchievementCounter>("LightGirlAchievementCounter");
    ComponentRegistry::Register<ExtrasManager>("ExtrasManager");
    ComponentRegistry::Register<MinigameHouse>("MinigameHouse");
    ComponentRegistry::Register<DanceAchievementCounter>("DanceAchievementCounter");
    ComponentRegistry::Register<BikeAchievementCounter>("BikeAchievementCounter");
    // The class name and the string share the spelling "Achievment", unlike the counters above, so
    // a search for "AchievementCounter" misses this line.
    ComponentRegistry::Register<FishAchievmentCounter>("FishAchievmentCounter");
}

}  // namespace tavlin
