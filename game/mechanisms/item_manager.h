#pragma once
// itemManager: a carrier's item holder (each child, every enemy that can hold an item). It
// decides the children's action-key pick-ups, the steals, and the children's exchanges. Its
// record keeps only which item it holds; the item's own record puts the item back.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace tavlin {

class CharacterControler;
class ItemBehavior;

class itemManager : public engine::Behaviour, public ISaveState {
public:
    static constexpr float kStealBoxWidth = 5;
    static constexpr float kStealBoxHeight = 8;

    engine::Ref<engine::GameObject> heldItem;  // the held item's object, or none
    engine::Vector3 hangPoint;                 // local position of a held item
    float maxExchangeDistance = 3.5f;          // the children must be closer for Exchange

    template <class V> void Fields(V& v) {
        v("heldItem", heldItem);
        v("hangPoint", hangPoint);
        v("maxExchangeDistance", maxExchangeDistance);
    }

    ItemBehavior* held() const;

    // The action key (or a tap) at the item near cc: true when the item was taken and the
    // caller's state should end; a full hand starts the refusal and gives false.
    bool ItemManagment(CharacterControler* cc);
    // The thief takes the item of the first enemy holding one in the 5 x 8 box around it; one
    // theft at most.
    void Steal(engine::GameObject* owner);
    void Steal(engine::GameObject* owner, engine::GameObject* victim);
    // The two children swap what they hold, when closer than maxExchangeDistance.
    void Exchange(CharacterControler* owner);
    // The same at any distance, the drops firing their drop actions.
    void NoDistanceExchange(CharacterControler* owner);

    // Keys: heldItemId.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void TakeFrom(engine::GameObject* owner, engine::GameObject* victim, ItemBehavior* item);
    void Swap(CharacterControler* owner, bool withActions);
};

}  // namespace tavlin
