#pragma once
// The press button and the handle: each walks the acting child to its standing point, holds its
// chain and hands the child to the state that works it. Each use keeps its own child, state and
// controlled flag, so a second use before the first ends does not cross them.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Animations;
class AnimationsContainer;
class CharacterControler;

class GA_Button : public GameplayAction {
public:
    engine::Vector3 position;  // from the action: where the child stands
    bool turnedRight = false;
    engine::Ref<CharacterControler> owner;  // run time: of the latest use
    engine::Ref<GameplayAction> actionBeforeTimer;
    std::vector<std::string> pushButtonTags{"Button", "Forward"};
    bool returnLastState = true;
    ChildStatePtr lastState;  // run time
    bool isControlled = false;  // run time
    engine::Ref<Animations> buttonSkeleton;
    bool dontStopPushing = false;
    engine::Ref<GameplayAction> onStopPushing;
    std::vector<std::string> animationOnStop;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("position", position);
        v("turnedRight", turnedRight);
        v("actionBeforeTimer", actionBeforeTimer);
        v("pushButtonTags", pushButtonTags);
        v("returnLastState", returnLastState);
        v("buttonSkeleton", buttonSkeleton);
        v("dontStopPushing", dontStopPushing);
        v("onStopPushing", onStopPushing);
        v("animationOnStop", animationOnStop);
    }
    void PerformedAction() override;

private:
    engine::Routine Press(engine::Ref<CharacterControler> child, ChildStatePtr last, bool controlled,
                          engine::Ref<engine::GameObject> caller);
};

class GA_Handle : public GameplayAction {
public:
    static constexpr float kApproachWait = 0.3f;  // game seconds before the walk

    engine::Vector3 position;
    bool turnedRight = false;
    engine::Ref<CharacterControler> owner;  // run time: of the latest use
    engine::Ref<GameplayAction> beforeTimer;
    engine::Ref<GameplayAction> actionOnLeft, actionOnRight, actionOnUp, actionOnDown, actionOnExit;
    std::vector<std::string> idleHandleTags{"Handle", "Idle"};
    std::vector<std::string> pushHandleTags{"Handle", "Backward"};
    std::vector<std::string> pullHandleTags{"Handle", "Forward"};
    engine::Ref<Animations> handle;
    engine::Ref<AnimationsContainer> handleContainer;
    ChildStatePtr lastState;  // run time
    bool isControlled = false;  // run time
    bool continious = false;
    bool pull = true;
    bool stay = true;
    bool performActionEachUpdate = false;
    bool goBackToPair = true;
    bool canQuit = true;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("position", position);
        v("turnedRight", turnedRight);
        v("beforeTimer", beforeTimer);
        v("actionOnLeft", actionOnLeft);
        v("actionOnRight", actionOnRight);
        v("actionOnUp", actionOnUp);
        v("actionOnDown", actionOnDown);
        v("actionOnExit", actionOnExit);
        v("idleHandleTags", idleHandleTags);
        v("pushHandleTags", pushHandleTags);
        v("pullHandleTags", pullHandleTags);
        v("handle", handle);
        v("handleContainer", handleContainer);
        v("continious", continious);
        v("pull", pull);
        v("stay", stay);
        v("performActionEachUpdate", performActionEachUpdate);
        v("goBackToPair", goBackToPair);
        v("canQuit", canQuit);
    }
    void PerformedAction() override;
    // The child of the latest use gets back its flag and state; the chain goes on.
    void SwitchToControlOnAnimEnd();
    // The same for one use's own child, state and flag.
    void ReturnChild(CharacterControler* child, const ChildStatePtr& last, bool controlled);

private:
    engine::Routine Approach(engine::Ref<CharacterControler> child, ChildStatePtr last, bool controlled,
                             engine::Ref<engine::GameObject> caller);
};

}  // namespace tavlin
