#pragma once
// PlayerArrest: a child has been caught. Whoever catches (a policeman, the dog) sets the flag;
// enemies then stop their time-outs, actions that stop on an arrest stop, and no second arrest
// starts. The game-over state raises the event for the stage's listeners. The root clears both
// when the engine is reset.
#include "engine/core/event.h"

namespace tavlin {

class CharacterControler;

struct PlayerArrest {
    using ArrestedDelegate = engine::Event<CharacterControler*>;

    static inline bool arrest = false;
    static inline ArrestedDelegate OnPlayerArrested;

    static void CallPlayerArrested(CharacterControler* c) {
        if (!OnPlayerArrested.empty()) OnPlayerArrested.Raise(c);
    }
};

}  // namespace tavlin
