#pragma once
// The machines of the coal and laser minigames, as far as the mechanism commands
// drive them, and the games the minigame starters open that are not built yet. Each command
// logs that it arrived, so a stage wired to them shows in the log what it asked for; a
// starter logs the game it would open.
#include "engine/core/event.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "game/mechanisms/movable.h"

namespace tavlin {

// The coal trolley on the weigh floor.
class Trolley : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void AddCoal();
    void AddDynamite();
    void RemoveAllCoal();
};

// A lump of coal the pliers carry.
class Coal : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void Reset();
};

// The coal pliers; each command is one move of theirs.
class Pliers : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void ClenchUnclenchPliers();
    void MoveSideways();
    void MoveUpDown();
};

// The laser cannon, steered up and down like a crane.
class LaserCannon : public engine::Behaviour, public IMovableUpDown {
public:
    template <class V> void Fields(V&) {}
    void MoveUpDown(float direction) override;
};

// The print machine; a child works each of its two posts, one child per post.
class PrintMachine : public engine::Behaviour {
public:
    bool handleBusy = false;  // a child works the handle
    bool buttonBusy = false;  // a child works the button
    template <class V> void Fields(V& v) {
        v("handleBusy", handleBusy);
        v("buttonBusy", buttonBusy);
    }
};

// The wire puzzle.
class WirePuzzle : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

// The photo minigame.
class ZdjecieMinigame : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

// A fillable pipe gauge. It raises OnFilled once it has become full and once it has become
// empty.
class Pipe : public engine::Behaviour {
public:
    engine::Event<Pipe*> OnFilled;
    template <class V> void Fields(V&) {}
};

}  // namespace tavlin
