/*
 * Ties the minigame classes to the string names by which scenes and animation clips refer to them.
 * A flat run of calls does the work: ComponentRegistry pairs a name with a class, and
 * MessageRegistry pairs a message name with the member function that answers it. No state is kept
 * here and no game logic runs. The many headers are needed because the template calls must see
 * complete classes, and the field types behind them, at compile time.
 */
#include "game/minigames/register_minigames.h"

#include "engine/animation/animator.h"
#include "engine/animation/rotator.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/render/camera.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/message_registry.h"
#include "engine/ui/canvas.h"
#include "game/characters/animations.h"
#include "game/mechanisms/auto_door.h"  // the fields' types, complete for the registry
#include "game/minigames/apple_basket.h"
#include "game/minigames/balance_scale.h"
#include "game/minigames/clock_minigame.h"
#include "game/minigames/dance_notes.h"
#include "game/minigames/dishes_game.h"
#include "game/minigames/drag_minigame.h"
#include "game/minigames/gravity_pad_game.h"
#include "game/minigames/key_pad.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/locomotive.h"
#include "game/minigames/mega_computer.h"
#include "game/minigames/machine_stand_ins.h"
#include "game/minigames/mirror.h"
#include "game/minigames/mirror_aim.h"
#include "game/minigames/painting_game.h"
#include "game/minigames/phone_minigame.h"
#include "game/minigames/pipe_minigame.h"
#include "game/minigames/robot_belly.h"
#include "game/minigames/ripple_tiles.h"
#include "game/minigames/robot_programming_radio.h"
#include "game/minigames/skrzyneczka_minigame.h"
#include "game/minigames/tlok.h"
#include "game/minigames/walizka.h"
#include "game/minigames/wall_minigame.h"

namespace tavlin {

// Has to run before anything looks up these classes or messages by name. It returns nothing, so a
// caller is not told whether an entry was taken. A new minigame class needs its header above and
// its own line here.
void RegisterMinigamesComponents() {
    // The template argument is the class the compiler sees; the string is the name used at run
    // time. They are spelled alike on each line, but nothing ties them together: renaming a class
    // in C++ leaves its string as it was.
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
    engine::ComponentRegistry::Register<LaserCannon>("LaserCannon");
    engine::ComponentRegistry::Register<Apple>("Apple");
    engine::ComponentRegistry::Register<AppleBasket>("AppleBasket");
    engine::ComponentRegistry::Register<ScalePlatform>("ScalePlatform");
    engine::ComponentRegistry::Register<Scale>("Scale");
    engine::ComponentRegistry::Register<DragElement>("DragElement");
    engine::ComponentRegistry::Register<DragMinigame>("DragMinigame");
    // Nothing in the game opens the drag puzzle: its scene does, from a clip event.
    engine::MessageRegistry::Register("DragActivate", &DragMinigame::DragActivateNamed);
    // Here message and method share a name, while DragActivate is bound to DragActivateNamed, so a
    // method's name cannot be taken for its message name.
    engine::MessageRegistry::Register("DragDisactivate", &DragMinigame::DragDisactivate);
    engine::ComponentRegistry::Register<DishesGame>("DishesGame");
    engine::ComponentRegistry::Register<Dish>("Dish");
    engine::ComponentRegistry::Register<PaintingGame>("PaintingGame");
    engine::ComponentRegistry::Register<PaintingBiggerPart>("PaintingBiggerPart");
    engine::ComponentRegistry::Register<PaintingPart>("PaintingPart");
    engine::ComponentRegistry::Register<GravityPadGame>("GravityPadGame");
    engine::ComponentRegistry::Register<GravityPadGame_Ball>("GravityPadGame_Ball");
    engine::ComponentRegistry::Register<GravityPadGame_Exit>("GravityPadGame_Exit");
    engine::ComponentRegistry::Register<GravityPadGame_GreyButton>("GravityPadGame_GreyButton");
    engine::ComponentRegistry::Register<GravityPadGame_RedButton>("GravityPadGame_RedButton");
    engine::ComponentRegistry::Register<GravityPadGame_SlideBlocker>("GravityPadGame_SlideBlocker");
    // This class is spelled bloczek and the next bloczkek. The strings copy each spelling, so
    // evening out only one side would part the name from its class.
    engine::ComponentRegistry::Register<bloczekManager>("bloczekManager");
    engine::ComponentRegistry::Register<bloczkekFinish>("bloczkekFinish");
    engine::ComponentRegistry::Register<PipeMinigame>("PipeMinigame");
    engine::ComponentRegistry::Register<PipeMinigamePoint>("PipeMinigamePoint");
    // The start point's Fields calls the junction's Fields first, so its data holds the neighbours
    // and pipes of a plain junction plus its own path and nextPoint.
    engine::ComponentRegistry::Register<PipeMinigameStartPoint>("PipeMinigameStartPoint");
    // Adds no member to the junction it derives from, so only the type sets a win point apart.
    // Registering it under the base class would lose that.
    engine::ComponentRegistry::Register<PipeMinigameWinPoint>("PipeMinigameWinPoint");
    // Only onLight is in this class's Fields. Its segments, maze and step time are not, so code
    // has to fill them at run time.
    engine::ComponentRegistry::Register<PipeMinigamePath>("PipeMinigamePath");
    engine::ComponentRegistry::Register<ClockMiniGame>("ClockMiniGame");
    engine::ComponentRegistry::Register<ClockWheelTurning>("ClockWheelTurning");
    engine::ComponentRegistry::Register<clockArrow>("clockArrow");
    engine::ComponentRegistry::Register<PrintMachine>("PrintMachine");
    engine::ComponentRegistry::Register<WirePuzzle>("WirePuzzle");
    engine::ComponentRegistry::Register<ZdjecieMinigame>("ZdjecieMinigame");
    engine::ComponentRegistry::Register<WallMinigame>("WallMinigame");
    engine::ComponentRegistry::Register<Pipe>("Pipe");
    engine::ComponentRegistry::Register<KeyPad>("KeyPad");
    engine::ComponentRegistry::Register<KeyPadNumberItem>("KeyPadNumberItem");
    engine::ComponentRegistry::Register<KeyPadWithCard>("KeyPadWithCard");
    engine::ComponentRegistry::Register<SkrzyneczkaMinigame>("SkrzyneczkaMinigame");
    engine::ComponentRegistry::Register<SkrzyneczkaItem>("SkrzyneczkaItem");
    engine::ComponentRegistry::Register<RobotProgrammingRadio>("RobotProgrammingRadio");
    engine::ComponentRegistry::Register<ProgrammingDice>("ProgrammingDice");
    engine::ComponentRegistry::Register<RobotBelly>("RobotBelly");
    // A key's link to its lock is not among its fields: RobotBelly::Awake sets it from the keys
    // list, and a key left out of that list ignores taps.
    engine::ComponentRegistry::Register<BellyKey>("BellyKey");
    engine::ComponentRegistry::Register<PhoneMinigame>("PhoneMinigame");
    engine::ComponentRegistry::Register<Walizka>("Walizka");
    engine::ComponentRegistry::Register<WalizkaItem>("WalizkaItem");
    // Animation-end hooks and the controls bound in the scenes.
    engine::MessageRegistry::Register("BackButtonOnClickHandler", &KeyPad::BackButtonOnClickHandler);
    // Finishes a won lock: Win only starts the animation, and this handler runs the solved action,
    // frees the character and stops the lock.
    engine::MessageRegistry::Register("OnWinAnimationEnd", &RobotBelly::OnWinAnimationEnd);
    engine::MessageRegistry::Register("CloseGameHandler", &RobotBelly::CloseGameHandler);
    // RobotBelly::Turn leaves the lock blocked when it starts a light-up. This message and the
    // next lead to the handlers that unblock it and count the press, so a clip that never sends
    // its message leaves the lock blocked until a reset.
    engine::MessageRegistry::Register("LightupRightEnd", &BellyKey::LightupRightEnd);
    engine::MessageRegistry::Register("LightupWrongEnd", &BellyKey::LightupWrongEnd);
    engine::MessageRegistry::Register("OnMainItemAnimationEnd", &Walizka::OnMainItemAnimationEnd);
    engine::MessageRegistry::Register("FadeEnded", &WalizkaItem::FadeEnded);
    // The same message name is also bound to RobotBelly above, as is CloseGameHandler below. The
    // class in the member pointer tells the entries apart.
    engine::MessageRegistry::Register("OnWinAnimationEnd", &PaintingGame::OnWinAnimationEnd);
    engine::MessageRegistry::Register("OnGoOutAnimationEnd", &PaintingGame::OnGoOutAnimationEnd);
    engine::MessageRegistry::Register("CloseGameHandler", &PaintingGame::CloseGameHandler);
    engine::MessageRegistry::Register("OnCorrectChunkAnimationEnd", &PaintingBiggerPart::OnCorrectChunkAnimationEnd);
    engine::MessageRegistry::Register("OnCorrectAnimationEnd", &PaintingPart::OnCorrectAnimationEnd);
}

}  // namespace tavlin
