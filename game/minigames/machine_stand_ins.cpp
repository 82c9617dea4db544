/*
 * Each command writes one info line to the log, made up of the machine's kind, its object's name
 * and the call, and changes no state of the machine.
 */
#include "game/minigames/machine_stand_ins.h"

#include <string>

#include "engine/core/log.h"

namespace tavlin {

namespace {

void MachineStandInLog(const engine::Component& machine, const char* kind, const std::string& call) {
    engine::Log::Info(std::string(kind) + " '" + machine.gameObject()->name() + "': " + call);
}

}  // namespace

void Trolley::AddCoal() { MachineStandInLog(*this, "Trolley", "AddCoal"); }
void Trolley::AddDynamite() { MachineStandInLog(*this, "Trolley", "AddDynamite"); }
void Trolley::RemoveAllCoal() { MachineStandInLog(*this, "Trolley", "RemoveAllCoal"); }

void Coal::Reset() { MachineStandInLog(*this, "Coal", "Reset"); }

void Pliers::ClenchUnclenchPliers() { MachineStandInLog(*this, "Pliers", "ClenchUnclenchPliers"); }
void Pliers::MoveSideways() { MachineStandInLog(*this, "Pliers", "MoveSideways"); }
void Pliers::MoveUpDown() { MachineStandInLog(*this, "Pliers", "MoveUpDown"); }

void LaserCannon::MoveUpDown(float direction) {
    // Reduces the direction to its sign, so -0.3 is logged as -1, while 2.5 and also 0 are logged
    // as 1.
    MachineStandInLog(*this, "LaserCannon", "MoveUpDown " + std::to_string(direction < 0 ? -1 : 1));
}

}  // namespace tavlin
