#include "game/minigames/register_minigames.h"

#include "engine/scene/component_registry.h"
#include "game/minigames/dance_notes.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/locomotive.h"
#include "game/minigames/machine_stand_ins.h"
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
    engine::ComponentRegistry::Register<Trolley>("Trolley");
    engine::ComponentRegistry::Register<Coal>("Coal");
    engine::ComponentRegistry::Register<Pliers>("Pliers");
    engine::ComponentRegistry::Register<Tlok>("Tlok");
    engine::ComponentRegistry::Register<KeyPadWithCard>("KeyPadWithCard");
    engine::ComponentRegistry::Register<LaserCannon>("LaserCannon");
}

}  // namespace tavlin
