#pragma once
// The machines of the coal, card-keypad and laser minigames, as far as the mechanism
// commands drive them. Their games are not built yet: each command logs that it arrived, so
// a stage wired to them shows in the log what it asked for.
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

// The keypad that needs a card and power.
class KeyPadWithCard : public engine::Behaviour {
public:
    bool powered = false;
    template <class V> void Fields(V& v) { v("powered", powered); }
};

// The laser cannon, steered up and down like a crane.
class LaserCannon : public engine::Behaviour, public IMovableUpDown {
public:
    template <class V> void Fields(V&) {}
    void MoveUpDown(float direction) override;
};

}  // namespace tavlin
