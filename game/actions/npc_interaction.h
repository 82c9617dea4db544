#pragma once
// Npc_interaction: a bystander's zone; while a child stands in it (or a script turned it on) the
// bystander's chat bubbles play, and they stop once it is left. GA_Npc_Interaction_Enabler turns
// it on or off from a script.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class ChatBubblesComponent;

class Npc_interaction : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> inside;  // the children in the zone
    bool usingCloud = false;                              // the bubble should show
    engine::Ref<ChatBubblesComponent> bubble;
    bool textSet = false;                                 // the bubble was started

    template <class V> void Fields(V& v) {
        v("usingCloud", usingCloud);
        v("bubble", bubble);
    }

    void TurnOn() { usingCloud = true; }
    void TurnOff() { usingCloud = false; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void Update() override;
};

class GA_Npc_Interaction_Enabler : public GameplayAction {
public:
    engine::Ref<Npc_interaction> interaction;
    bool TurnOff = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("interaction", interaction);
        v("TurnOff", TurnOff);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
