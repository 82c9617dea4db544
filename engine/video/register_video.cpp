/*
 * Makes VideoPlayer known to the component registry under the name "VideoPlayer".
 */
#include "engine/video/register_video.h"

#include "engine/scene/component_registry.h"
#include "engine/video/video_player.h"

namespace engine {

void RegisterVideoComponents() { ComponentRegistry::Register<VideoPlayer>("VideoPlayer"); }

}  // namespace engine
