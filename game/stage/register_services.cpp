/*
 * Fills the engine's component registry with one class and one name per call, and keeps no state
 * of its own. StageLoader is not among them: RegisterStageComponents adds that one.
 */
#include "game/stage/register_services.h"

#include "engine/scene/component_registry.h"
#include "game/core/sorting_push.h"
#include "game/input/on_behaviour_handler.h"
#include "game/pools/copy_poolable.h"
#include "game/pools/pool.h"
#include "game/pools/pool_return_trigger.h"
#include "game/pools/simple_poolable.h"
#include "game/audio/music_emiter.h"
#include "game/stage/asset_bundle_manager.h"
#include "game/stage/info_of_downloading_canvas.h"
#include "game/stage/interscene_movie.h"
#include "game/stage/level_part.h"
#include "game/stage/loading_animation.h"
#include "game/stage/loading_canvas.h"
#include "game/stage/movie.h"
#include "game/ui/subtitles_ugui.h"
#include "game/stage/level_parts.h"
#include "game/stage/signal_dummy.h"
#include "game/stage/state_contructor.h"

namespace tavlin {

// Each name is a plain string, so renaming a class leaves its string as it was. The two now match
// letter for letter, StateContructor and MusicEmiter included.
void RegisterServicesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Pool>("Pool");
    ComponentRegistry::Register<SimplePoolable>("SimplePoolable");
    ComponentRegistry::Register<CopyPoolable>("CopyPoolable");
    ComponentRegistry::Register<PoolReturnTrigger>("PoolReturnTrigger");
    ComponentRegistry::Register<SortingPush>("SortingPush");
    ComponentRegistry::Register<OnBehaviourHandler>("OnBehaviourHandler");
    ComponentRegistry::Register<LevelPart>("LevelPart");
    ComponentRegistry::Register<LevelParts>("LevelParts");
    ComponentRegistry::Register<SignalDummy>("SignalDummy");
    ComponentRegistry::Register<StateContructor>("StateContructor");
    ComponentRegistry::Register<LoadingAnimation>("LoadingAnimation");
    ComponentRegistry::Register<IntersceneMovie>("IntersceneMovie");
    ComponentRegistry::Register<Movie>("Movie");
    // Start_Scene_Movie holds a reference to a Movie, so the two belong together: dropping one
    // registration leaves the other without its partner.
    ComponentRegistry::Register<Start_Scene_Movie>("Start_Scene_Movie");
    ComponentRegistry::Register<SubtitlesUGUI>("SubtitlesUGUI");
    // No include above bears this class's name, so its declaration arrives through one of the
    // other headers.
    ComponentRegistry::Register<SubtitleDisplayer>("SubtitleDisplayer");
    ComponentRegistry::Register<MusicEmiter>("MusicEmiter");
    ComponentRegistry::Register<AssetBundleManager>("AssetBundleManager");
    ComponentRegistry::Register<InfoOfDownloadingCanvas>("InfoOfDownloadingCanvas");
    ComponentRegistry::Register<LoadingCanvas>("LoadingCanvas");
}

}  // namespace tavlin
