#pragma once
// State_ShootGlint: the mirror's glint thrown at a blinding spot. While its line is drawn
// neither child may be switched to; when it lands the enemy carrying the spot is blinded. The
// boy holds the pose until he leaves or the spot is disabled. A spot without an enemy logs and
// the glint stays.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class BlindingSpot;
class Mirror;

class State_ShootGlint : public ChildState {
public:
    State_ShootGlint() = default;
    explicit State_ShootGlint(BlindingSpot* spot);

    engine::Ref<BlindingSpot> spot;
    engine::Ref<Mirror> mirror;
    bool otherCanChangeToSave = true;
    CharacterControler* owner = nullptr;

    void StartShot() {}
    void FinishShot();
    void Spot_onDisabled(BlindingSpot* obj);
    ChildStatePtr CheckReturnState(CharacterControler& owner) const;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    int disabledToken_ = 0;
    bool broken_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
