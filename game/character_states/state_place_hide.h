#pragma once
// State_PlaceHide: hidden in a hiding place. The enemies neither see nor hear the child; the
// controlling player may look left and right with the stick, short of the place's limit, and
// steps out with the leave key (the action key on touch devices, else the special action).
// Saved with the child as the place and the parent it steps back to.
#include <string>

#include "engine/core/event.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_state.h"
#include "game/character_states/hiding_steps.h"
#include "game/enemies/hiding_place.h"
#include "game/core/save_state.h"

namespace tavlin {

class Pelvorn;

class State_PlaceHide : public ChildState, public ISaveState {
public:
    static constexpr float kStickDeadZone = 0.2f;

    State_PlaceHide() = default;
    State_PlaceHide(HidingPlace* place, engine::Transform* parent) : lastParent(parent), hidingPlace(place) {
        if (place) speed = place->speed, max = place->max, minusMax = place->max;
    }

    float x = 0;  // the camera's horizontal look offset
    engine::Ref<Pelvorn> camera;
    float speed = 10, max = 8, minusMax = 8;
    engine::Ref<engine::Transform> lastParent;
    engine::Ref<HidingPlace> hidingPlace;  // where the child hides
    engine::Ref<CharacterControler> owner;
    bool dontSetVisibility = false;  // the child leaves through a stepping-out state that shows it

    // One look step of the stick: x moves by speed * dt * stick only while it stays short of the
    // limits.
    static float LookStep(float x, float stick, float dt, float speed, float max, float minusMax);

    void SelectPerson(CharacterControler* character);

    static engine::Routine Fade(float after, engine::Ref<engine::SkeletonAnimation> target, float timeToTarget,
                                float startingA, float targetAlpha) {
        return HidingFade(after, std::move(target), timeToTarget, startingA, targetAlpha, {});
    }

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& data) override;

private:
    void FocusOn(bool followMovement, float offset);
    int selectToken_ = -1;
};

}  // namespace tavlin
