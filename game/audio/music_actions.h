#pragma once
// The music actions a checkpoint fires when its restore is over: GA_PlayMusic starts its music
// event through the emitter (with the music callbacks), GA_WWiseState sets a global state.
#include <string>

#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_PlayMusic : public GameplayAction {
public:
    std::string musicTriggerName;  // the music event

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("musicTriggerName", musicTriggerName);
    }
    void PerformedAction() override;
};

class GA_WWiseState : public GameplayAction {
public:
    std::string stateGroup;
    std::string stateName;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("stateGroup", stateGroup);
        v("stateName", stateName);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
