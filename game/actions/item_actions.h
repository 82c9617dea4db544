#pragma once
// Item actions: drop, hang, re-parent and swap the children's items, the pick-up glitter, a
// child's scripted pick-up, collecting an extra, and bringing a burnt figure back. None holds
// its chain.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Animations;
class ItemBehavior;

class GA_Unburn_Doll : public GameplayAction {
public:
    engine::Ref<Animations> target;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_Drop_Item : public GameplayAction {
public:
    engine::Ref<ItemBehavior> target;
    engine::Vector3 dropPosition;  // offset from the action's position
    bool isPickable = true;
    bool beSureThatItFalls = false;  // the item follows the ground after the drop
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("dropPosition", dropPosition);
        v("isPickable", isPickable);
        v("beSureThatItFalls", beSureThatItFalls);
    }
    void PerformedAction() override;
};

class GA_Exchange_Item : public GameplayAction {
public:
    engine::Ref<engine::Transform> target;  // an item
    engine::Ref<engine::GameObject> owner;  // its carrier when the action starts
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void Start() override;
    void PerformedAction() override;
};

class GA_Hang_Item : public GameplayAction {
public:
    engine::Ref<ItemBehavior> target;
    engine::Vector3 hangPosition;  // offset from the action's position
    bool isPickable = false;
    engine::Ref<engine::GameObject> owner;  // the carrier at the use
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("hangPosition", hangPosition);
        v("isPickable", isPickable);
    }
    void PerformedAction() override;
};

class GA_Item_Set_Parent : public GameplayAction {
public:
    engine::Ref<ItemBehavior> item;
    engine::Ref<engine::GameObject> target;  // the new parent
    bool snapToPoint = false;
    engine::Vector3 point;  // offset from the new parent
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("item", item);
        v("target", target);
        v("snapToPoint", snapToPoint);
        v("point", point);
    }
    void PerformedAction() override;
};

class GA_Item_Set_Pickup_Glitter : public GameplayAction {
public:
    engine::Ref<ItemBehavior> target;
    bool glitterAfterPickup = false;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("glitterAfterPickup", glitterAfterPickup);
    }
    void PerformedAction() override;
};

class GA_Pick_Up_Extra : public GameplayAction {
public:
    engine::Ref<engine::GameObject> extra;  // the extra's figure in the scene
    std::string extraTitle;                 // its id in the extras manager
    std::vector<std::string> tagsToPickAnim{"pick", "up"};
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("extra", extra);
        v("extraTitle", extraTitle);
        v("tagsToPickAnim", tagsToPickAnim);
    }
    void Start() override;
    void PerformedAction() override;
    void RestoreFromSave(const std::string& savedData) override;
    // The extra is taken: hidden and unlocked; the action also blinks the prompt.
    static void Collect(engine::GameObject* extra, const std::string& title, bool blink);

private:
    engine::Routine WaitForExtras();
};

class GA_Player_Pick_Item : public GameplayAction {
public:
    bool usePlayerThatTriggered = false;
    engine::Ref<engine::Transform> target;  // the picker
    engine::Ref<engine::Transform> item;
    engine::Ref<ItemBehavior> iBehave;
    bool forceTurn = false;
    bool turnRight = true;
    int itemId = -1;
    bool useAnimation = true;
    float pickItemDelay = 2;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("usePlayerThatTriggered", usePlayerThatTriggered);
        v("target", target);
        v("item", item);
        v("forceTurn", forceTurn);
        v("turnRight", turnRight);
        v("itemId", itemId);
        v("useAnimation", useAnimation);
        v("pickItemDelay", pickItemDelay);
    }
    bool CheckItem();
    void PerformedAction() override;
};

}  // namespace tavlin
