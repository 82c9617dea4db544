#pragma once
// State_PlaceEnter: stepping into a hiding place (enter) or out of it. The child plays its
// hide-in or hide-out animation while the place plays its door, the child fades, and the state
// ends when both animations have ended: into State_PlaceHide, or back to free movement. A pair
// at a place for two goes in and out together; at a place for one only the leader hides.
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_state.h"
#include "game/character_states/hiding_steps.h"
#include "game/enemies/hiding_place.h"

namespace tavlin {

class Animations;
class LightGenerator;

class State_PlaceEnter : public ChildState {
public:
    State_PlaceEnter() = default;
    State_PlaceEnter(HidingPlace* hidingPlace, bool enter, engine::Transform* lastParent)
        : hidingPlace(hidingPlace), enter(enter), lastParent(lastParent) {}

    bool hideoutAnimEnded = false;  // the place's animation has ended
    bool playerAnimEnded = false;   // the child's animation has ended
    engine::Ref<HidingPlace> hidingPlace;
    bool enter = true;  // going in, else coming out
    engine::Ref<engine::Transform> lastParent;  // the child's parent before hiding
    engine::Ref<Animations> anim;   // the place's animations used for this child
    engine::Ref<Animations> anim2;  // the place's second-person animations
    engine::Ref<LightGenerator> lightGenerator;

    void PlaceAnimEndStateEvent(CharacterControler& owner);
    void CharacterAnimEndStateEvent(CharacterControler& owner);

    // The fade the cart, passage and disguise states share.
    static engine::Routine Fade(float after, engine::Ref<engine::SkeletonAnimation> target, float timeToTarget,
                                float startingA, float targetAlpha, HidingRenderers additionalRenderers) {
        return HidingFade(after, std::move(target), timeToTarget, startingA, targetAlpha, std::move(additionalRenderers));
    }
    static engine::Routine FireWithDelay(float delay, std::function<void()> a) {
        return HidingFireWithDelay(delay, std::move(a));
    }

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    void StepIn(CharacterControler& owner, HidingPlace& place);
    void StepOut(CharacterControler& owner, HidingPlace& place);
    // Callbacks that go quiet once the state is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::function<void()> Guarded(void (State_PlaceEnter::*fn)(CharacterControler&), CharacterControler& owner);
};

}  // namespace tavlin
