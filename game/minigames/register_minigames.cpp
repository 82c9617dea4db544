#include "game/minigames/register_minigames.h"

#include "engine/scene/component_registry.h"
#include "game/minigames/dance_notes.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/locomotive.h"
#include "game/minigames/mirror.h"
#include "game/minigames/mirror_aim.h"

namespace tavlin {

void RegisterMinigamesComponents() {
    engine::ComponentRegistry::Register<LightGenerator>("LightGenerator");
    engine::ComponentRegistry::Register<Mirror>("Mirror");
    engine::ComponentRegistry::Register<Note>("Note");
    engine::ComponentRegistry::Register<NoteSpritesCollection>("NoteSpritesCollection");
    engine::ComponentRegistry::Register<MirrorAim>("MirrorAim");
    engine::ComponentRegistry::Register<PipeGraphElement>("PipeGraphElement");
    engine::ComponentRegistry::Register<Locomotive>("Locomotive");
    engine::ComponentRegistry::Register<MegaComputer>("MegaComputer");
}

}  // namespace tavlin
