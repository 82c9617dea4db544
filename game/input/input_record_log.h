#pragma once
// A debug line per change of the input record ("Input: stick (1, 0) held Action ..."), so a
// scripted run (tavlin --input FILE) shows what the game read. Records are compared by a
// small signature (flags, stick and aim to a tenth), so a steady record costs no text and an
// analogue stick does not write a line for every tiny move.
#include <cstdint>
#include <string>

#include "game/input/game_input_event.h"

namespace tavlin {

class InputRecordLog {
public:
    // Logs the record when it differs from the one seen last.
    void Observe(const GameInputEvent& record);

    // "stick (1, 0) aim 1 held Action pressed Action", or "nothing" for a blank record.
    static std::string Describe(const GameInputEvent& record);

private:
    struct Signature {
        uint64_t flags = 0;
        int stickX = 0, stickY = 0, aim = 0;
        bool operator==(const Signature&) const = default;
    };
    static Signature SignatureOf(const GameInputEvent& record);

    Signature last_;
};

}  // namespace tavlin
