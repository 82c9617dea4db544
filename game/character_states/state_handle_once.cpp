#include "game/character_states/state_handle_once.h"

#include <memory>
#include <utility>

#include "game/actions/button_actions.h"
#include "game/character_states/operate_steps.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/prop_animation.h"

namespace tavlin {

namespace {

// The move, a step after entry: the child plays it, and the handle with the return callback.
engine::Routine HandleOnceMove(std::weak_ptr<ChildState> alive, State_Handle_Once* self, AnimationCallbackPtr back) {
    if (alive.expired()) co_return;
    CharacterControler* child = self->owner.get();
    const std::vector<std::string>& tags = self->pull ? self->pullHandleTags : self->pushHandleTags;
    if (child) operate::PlayOnChild(*child, tags, false);
    Animations* prop = self->handle.get();
    AnimRecord record = FindContainerTags(self->handleContainer.get(), tags);
    if (!prop || !record) {
        // Nothing would call back: the child returns at once.
        back->Run();
        co_return;
    }
    auto r = std::make_shared<AnimationParams>(record);
    // The layer raises loop events for looping requests only: a staying pull loops, so that
    // the end of its first cycle returns the child instead of nothing ever doing so.
    r->loop = self->stay;
    r->onLoop.push_back(back);
    if (!self->stay) r->onFinish.push_back(back);
    prop->SetAnimation(r);
}

}  // namespace

State_Handle_Once::State_Handle_Once(std::vector<std::string> idle, std::vector<std::string> push,
                                     std::vector<std::string> pullTags, bool pullIt, Animations* handleProp,
                                     AnimationsContainer* container, bool stayIt, CharacterControler* child,
                                     ChildStatePtr last, GA_Handle* action)
    : handle(handleProp),
      idleHandleTags(std::move(idle)),
      pullHandleTags(std::move(pullTags)),
      pushHandleTags(std::move(push)),
      pull(pullIt),
      handleContainer(container),
      stay(stayIt),
      owner(child),
      lastState(std::move(last)),
      gA_Handle(action) {}

ChildStatePtr State_Handle_Once::EnterState(CharacterControler& o) {
    GA_Handle* a = gA_Handle.get();
    pair = a && a->goBackToPair && o.myState.inPair();
    returned_ = false;
    if (!owner) owner = &o;
    // One callback serves the loop and the finish events: it returns the child once per use.
    AnimationCallbackPtr back = guard_.Once([this] { SwitchToControlOnAnimEnd(); });
    auto self = std::static_pointer_cast<State_Handle_Once>(o.currentState());
    std::weak_ptr<ChildState> alive = self;
    o.StartRoutine(HandleOnceMove(alive, this, back));
    return nullptr;
}

void State_Handle_Once::SwitchToControlOnAnimEnd() {
    if (returned_) return;
    returned_ = true;
    PlayPropRecord(handle.get(), FindContainerTags(handleContainer.get(), idleHandleTags));
    // The state first: a waiting state's entry clears the flag that is then put back.
    CharacterControler* child = owner.get();
    if (child && child->stateMachine && lastState) child->stateMachine->SwitchState(lastState);
    if (child) child->myState.isControlled = isControlled;
    if (GA_Handle* a = gA_Handle.get()) operate::ReArm(*a);
}

ChildStatePtr State_Handle_Once::ExitState(CharacterControler& o) {
    if (pair) o.Pair(true, false);
    return nullptr;
}

}  // namespace tavlin
