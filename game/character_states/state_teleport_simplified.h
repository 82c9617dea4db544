#pragma once
// State_Teleport_Simplified: carries a child, and its partner hand in hand, through a plain
// passage. It decides whether the child may pass, lets the passage's routine call it back to
// fade and move the children, and hands the child back to free movement after a short stand.
// The child is immune to arrest meanwhile.
#include <memory>
#include <string>

#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

class State_Teleport_Simplified : public ChildState {
public:
    State_Teleport_Simplified() = default;
    explicit State_Teleport_Simplified(Teleporter_Simplified* teleporter) : enterTeleport(teleporter) {}

    bool actionsFinished = false;                      // the passage routine has ended
    engine::Ref<Teleporter_Simplified> enterTeleport;  // the passage point entered
    engine::Ref<Teleporter_Simplified> exitTeleport;   // its `other`
    engine::Ref<CharacterControler> owner;
    std::string pairType;                              // the pair tag for the arrival animation
    engine::Ref<CharacterControler> otherCharacter;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // Settles the pair's holding hands at once after a jump in position.
    static void ExecuteSnapTransitionOnArmFollowers(CharacterControler& a, CharacterControler* b);
    // One frame after the passage: the exit's fade-out action, once when it is one-time.
    static engine::Routine OnExit(engine::Ref<CharacterControler> owner, engine::Ref<Teleporter_Simplified> exit);

protected:
    // The entry both kinds share: the busy test, arrest immunity and admission; false with the
    // next state (or none, to stay here) when the child does not pass.
    bool Begin(CharacterControler& o, bool cameraPassage, ChildStatePtr& next);
    // Whether the child may pass; a refusal gives its next state (or leaves it here, waiting
    // for the fired action to move it on) through `refused`.
    bool Admit(CharacterControler& o, bool cameraPassage, ChildStatePtr& refused);
    // The children at the exit's offsets, lowered by their ground probes.
    void PlaceChildren(CharacterControler& o);
    void PlayArrival(CharacterControler& o) const;
    void OnActionsFinished();
    // A callback that does nothing once this state is gone.
    Teleporter_Simplified::Callback Guarded(void (State_Teleport_Simplified::*fn)());

private:
    void OnBeforeTransitionEnter();
    void RepositionAndAnimationAfterEnter();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlin
