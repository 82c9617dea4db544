#include "game/minigames/register_minigames.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/message_registry.h"
#include "game/minigames/apple_basket.h"
#include "game/minigames/balance_scale.h"
#include "game/minigames/dance_notes.h"
#include "game/minigames/drag_minigame.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/locomotive.h"
#include "game/minigames/machine_stand_ins.h"
#include "game/minigames/mirror.h"
#include "game/minigames/mirror_aim.h"
#include "game/minigames/tlok.h"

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
    engine::ComponentRegistry::Register<Apple>("Apple");
    engine::ComponentRegistry::Register<AppleBasket>("AppleBasket");
    engine::ComponentRegistry::Register<ScalePlatform>("ScalePlatform");
    engine::ComponentRegistry::Register<Scale>("Scale");
    engine::ComponentRegistry::Register<DragElement>("DragElement");
    engine::ComponentRegistry::Register<DragMinigame>("DragMinigame");
    // Nothing in the game opens the drag puzzle: its scene does, from a clip event.
    engine::MessageRegistry::Register("DragActivate", &DragMinigame::DragActivateNamed);
    engine::MessageRegistry::Register("DragDisactivate", &DragMinigame::DragDisactivate);
}

}  // namespace tavlin
