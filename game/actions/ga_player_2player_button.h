#pragma once
// GA_Player_2Player_Button: one of two paired buttons that work only when both children stand
// at them. The first child to use its button waits there (State_WaitForButton) and hands
// control to the other; the second child's use presses both, re-arms this button's chain after
// `timeToAction` and releases both children after `timeToReturn`. While a child uses it its
// zone shows no action prompt.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CharacterControler;

class GA_Player_2Player_Button : public GameplayAction {
public:
    engine::Ref<GA_Player_2Player_Button> otherButton;
    engine::Vector3 position;            // from the action: where the child stands
    bool turnedRight = false;
    float timeToAction = 0.5f;           // seconds from the double press to the re-armed chain
    std::vector<std::string> pushButtonTags{"Button", "Forward"};
    std::vector<std::string> standingTags{"hydrant", "idle"};
    engine::Ref<GameplayAction> onStanding;
    engine::Ref<GameplayAction> onManualExit;
    ChildStatePtr lastState;             // run time: of the latest use
    bool isControlled = false;           // run time
    engine::Ref<CharacterControler> owner;      // run time
    engine::Ref<CharacterControler> usingchar;  // the child using it, or none
    bool returnLastState = true;
    float timeToReturn = 1;              // seconds from the double press to the release
    engine::Ref<GameplayAction> actionOnReturn;
    bool loop = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("otherButton", otherButton);
        v("position", position);
        v("turnedRight", turnedRight);
        v("timeToAction", timeToAction);
        v("pushButtonTags", pushButtonTags);
        v("standingTags", standingTags);
        v("onStanding", onStanding);
        v("onManualExit", onManualExit);
        v("returnLastState", returnLastState);
        v("timeToReturn", timeToReturn);
        v("actionOnReturn", actionOnReturn);
        v("loop", loop);
    }

    // Where the child stands.
    engine::Vector3 StandingPoint() const { return transform()->position() + position; }

    void PerformedAction() override;

private:
    // Each use keeps its own child, state and flag.
    engine::Routine Complete(engine::Ref<CharacterControler> child, engine::Ref<CharacterControler> partner,
                             ChildStatePtr last, bool controlled, engine::Ref<engine::GameObject> caller);
    engine::Routine PressTimer();
    engine::Routine ReleaseTimer(engine::Ref<CharacterControler> child, engine::Ref<CharacterControler> partner,
                                 ChildStatePtr last, bool controlled);
};

}  // namespace tavlin
