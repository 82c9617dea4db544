#pragma once
// The actions that start, feed and stop the minigames. None holds its chain: the base goes on
// with the next action while the game runs, and the game reports its outcome through the
// actions set on it or on its starter.
// - State-driven starters switch the acting child to the game's own state.
// - Self-activating starters call the game's opening, which takes the controlled child.
// - Post starters walk a child to the machine's standing point.
// - Commands call one operation of a running game.
// The games not built yet are stand-ins: their starters check what they check and then log the
// game they would open.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/minigames/phone_minigame.h"
#include "game/minigames/robot_programming_radio.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Camera;
class Rotator;
}  // namespace engine

namespace tavlin {

class ClockMiniGame;
class DishesGame;
class GravityPadGame;
class KeyPad;
class MinigameHouse;
class PaintingGame;
class Pelvorn;
class PhoneMinigame;
class Pipe;
class PipeMinigame;
class PrintMachine;
class Walizka;
class WallMinigame;
class WindowItem;
class WirePuzzle;
class RobotBelly;
class RobotProgrammingRadio;
class SkrzyneczkaMinigame;
class ZdjecieMinigame;

class GA_Activate_House_Minigame : public GameplayAction {
public:
    engine::Ref<MinigameHouse> house;
    bool upgrade = false;  // switch on the panel's extra connections instead of opening it
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("house", house);
        v("upgrade", upgrade);
    }
    void PerformedAction() override;
};

class GA_Dishes_Minigame : public GameplayAction {
public:
    engine::Ref<DishesGame> dishesGamePrefab;
    engine::Ref<GameplayAction> puzzleFinishedAction;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("dishesGamePrefab", dishesGamePrefab);
        v("puzzleFinishedAction", puzzleFinishedAction);
    }
    void PerformedAction() override;
};

class GA_Drag_Minigame : public GameplayAction {
public:
    engine::Ref<PaintingGame> paintingGamePrefab;
    engine::Ref<GameplayAction> puzzleFinishedAction;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("paintingGamePrefab", paintingGamePrefab);
        v("puzzleFinishedAction", puzzleFinishedAction);
    }
    void PerformedAction() override;
};

class GA_GravityPadGame : public GameplayAction {
public:
    engine::Ref<GravityPadGame> gamePrefab;
    std::vector<engine::Ref<engine::GameObject>> nakladka;  // overlays
    std::vector<engine::Ref<engine::GameObject>> swiatla;   // first set of lights
    std::vector<engine::Ref<engine::GameObject>> swiatla2;  // second set of lights
    // The rotators turning the children's figures while the board turns left or right.
    std::vector<engine::Ref<engine::Rotator>> kidRotatorLeft;
    std::vector<engine::Ref<engine::Rotator>> kidRotatorRight;
    engine::Ref<GameplayAction> puzzleFinishedAction;
    engine::Ref<GameplayAction> return1;  // run with the player's child on the win
    engine::Ref<GameplayAction> return2;  // run with the other child on the win
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("gamePrefab", gamePrefab);
        v("nakladka", nakladka);
        v("swiatla", swiatla);
        v("swiatla2", swiatla2);
        v("kidRotatorLeft", kidRotatorLeft);
        v("kidRotatorRight", kidRotatorRight);
        v("puzzleFinishedAction", puzzleFinishedAction);
        v("return1", return1);
        v("return2", return2);
    }
    void PerformedAction() override;
};

class GA_PipeMinigameStart : public GameplayAction {
public:
    engine::Ref<PipeMinigame> gamePrefab;
    engine::Ref<Pelvorn> cameraMinigame;     // the maze's follow camera
    engine::Ref<Pelvorn> cameraDziewczynka;  // the girl's, given the lead back at the end
    engine::Ref<GameplayAction> puzzleFinishedAction;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("gamePrefab", gamePrefab);
        v("cameraMinigame", cameraMinigame);
        v("cameraDziewczynka", cameraDziewczynka);
        v("puzzleFinishedAction", puzzleFinishedAction);
    }
    void PerformedAction() override;
};

class GA_Start_Clock : public GameplayAction {
public:
    engine::Ref<ClockMiniGame> clock;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("clock", clock);
    }
    void PerformedAction() override;
};

class GA_Start_Printer : public GameplayAction {
public:
    engine::Ref<PrintMachine> machine;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("machine", machine);
    }
    void PerformedAction() override;
};

class GA_StartPrinterHandle : public GameplayAction {
public:
    engine::Ref<PrintMachine> machine;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("machine", machine);
    }
    void PerformedAction() override;
};

class GA_StatePrinterButton : public GameplayAction {
public:
    engine::Ref<PrintMachine> machine;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("machine", machine);
    }
    void PerformedAction() override;
};

class GA_Start_Wire_Puzzle : public GameplayAction {
public:
    engine::Ref<WirePuzzle> puzzle;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("puzzle", puzzle);
    }
    void PerformedAction() override;
};

class GA_End_Wire_Puzzle : public GameplayAction {
public:
    engine::Ref<WirePuzzle> puzzle;
    float useAfterTime = 0;  // seconds before the puzzle's closing finishes
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("puzzle", puzzle);
        v("useAfterTime", useAfterTime);
    }
    void PerformedAction() override;
};

class GA_Wire_Computer_Add_Generator : public GameplayAction {
public:
    engine::Ref<WirePuzzle> puzzle;
    int position = 0;       // the generator's place on the board
    int connectionWay = 0;  // its connection
    engine::Ref<engine::GameObject> toTurnOn;
    engine::Ref<engine::GameObject> toTurnOff;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("puzzle", puzzle);
        v("position", position);
        v("connectionWay", connectionWay);
        v("toTurnOn", toTurnOn);
        v("toTurnOff", toTurnOff);
    }
    void PerformedAction() override;
};

class GA_Start_Zdjecie_Minigame : public GameplayAction {
public:
    engine::Ref<ZdjecieMinigame> zdjecie;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("zdjecie", zdjecie);
    }
    void PerformedAction() override;
};

class GA_Wall_Minigame : public GameplayAction {
public:
    engine::Ref<WallMinigame> wall;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("wall", wall);
    }
    void PerformedAction() override;
};

class GA_Use_Pad : public GameplayAction {
public:
    engine::Ref<KeyPad> target;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_Use_Skrzyneczka : public GameplayAction {
public:
    engine::Ref<SkrzyneczkaMinigame> target;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void PerformedAction() override;
};

// Shows the radio's object first, so a radio that was hidden opens all the same.
class GA_Start_RobotProgrammingRadio : public GameplayAction {
public:
    engine::Ref<RobotProgrammingRadio> target;
    RadioObjective objective;
    engine::Ref<engine::Camera> camera;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("objective", objective);
        v("camera", camera);
    }
    void PerformedAction() override;
};

// Shows the radio's object first, so a radio that was never shown still runs its switch-off.
class GA_Stop_RobotProgramingRadio : public GameplayAction {
public:
    engine::Ref<RobotProgrammingRadio> target;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_Start_Belly : public GameplayAction {
public:
    engine::Ref<RobotBelly> belly;
    engine::Ref<GameplayAction> onSolved;
    engine::Ref<engine::Camera> renderCamera;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("belly", belly);
        v("onSolved", onSolved);
        v("renderCamera", renderCamera);
    }
    void PerformedAction() override;
};

class GA_Start_Phone : public GameplayAction {
public:
    engine::Ref<engine::Camera> renderCamera;
    std::vector<PhoneParameters> parameters;
    engine::Ref<PhoneMinigame> phone;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("renderCamera", renderCamera);
        v("parameters", parameters);
        v("phone", phone);
    }
    void PerformedAction() override;
};

// A solved suitcase takes no input, not even leaving: it is not opened again.
class GA_Walizka : public GameplayAction {
public:
    engine::Ref<Walizka> walizka;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("walizka", walizka);
    }
    void PerformedAction() override;
};

class GA_StopWindow : public GameplayAction {
public:
    engine::Ref<WindowItem> window;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("window", window);
    }
    void PerformedAction() override;
};

class GA_Pipe115 : public GameplayAction {
public:
    engine::Ref<engine::GameObject> pipe;
    engine::Ref<GameplayAction> onLeft;
    engine::Ref<GameplayAction> onCenter;
    engine::Ref<GameplayAction> onRight;
    engine::Ref<GameplayAction> onExit;
    engine::Ref<GameplayAction> onMove;
    engine::Ref<engine::GameObject> pivot;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pipe", pipe);
        v("onLeft", onLeft);
        v("onCenter", onCenter);
        v("onRight", onRight);
        v("onExit", onExit);
        v("onMove", onMove);
        v("pivot", pivot);
    }
    void PerformedAction() override;
};

// Each use subscribes once to the pipe's filled event, which comes both when the pipe is full
// and when it is empty; two uses before an event run onPipeFilled twice.
class GA_Fill_Pipe : public GameplayAction {
public:
    engine::Ref<Pipe> pipe;
    engine::Ref<GameplayAction> onPipeFilled;
    bool drain = false;  // empty the pipe instead of filling it
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pipe", pipe);
        v("onPipeFilled", onPipeFilled);
        v("drain", drain);
    }
    void PerformedAction() override;
    void Pipe_OnFilled(Pipe* filled);
};

}  // namespace tavlin
