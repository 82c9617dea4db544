#pragma once
// State_ChestHide: hidden in a cart, carried with it and unseen by the enemies; the other
// child takes control. The stick up (when the child is controlled and the cart is not riding
// a moving platform) jumps it out. Saved with the child as the cart, the parent and the child.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_state.h"
#include "game/core/save_state.h"

namespace engine { class MeshRenderer; class Renderer; }

namespace tavlin {

class Chest;

class State_ChestHide : public ChildState, public ISaveState {
public:
    State_ChestHide() = default;
    explicit State_ChestHide(Chest* chest);

    engine::Ref<engine::Transform> lastParent;  // the child's parent before it got in
    engine::Ref<Chest> myChest;
    engine::Ref<CharacterControler> owner;
    std::vector<engine::Ref<engine::MeshRenderer>> rends;  // hidden on entry
    // The other renderers the walk into the cart switched off (the children's sprites): shown
    // again on the way out with the meshes.
    std::vector<engine::Ref<engine::Renderer>> otherRends;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& data) override;

    // Whether the transform's parent is a platform on its way.
    static bool OnMovingPlatform(const engine::Transform* t);

private:
    bool entered_ = false;  // the entry took the child in (a missing chest does not)
};

}  // namespace tavlin
