#pragma once
// ChangingOrderLayerManager: the persistent singleton that the root adds to itself when it
// first runs. It keeps every enabled ChangingOrderLayer in one of two lists and places a
// child's sorting order just in front of or behind the scenery object it touches.
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ChangingOrderLayer;

class ChangingOrderLayerManager : public engine::Behaviour {
public:
    static ChangingOrderLayerManager* changingOrderLayerManager() { return instance_.get(); }
    // Raised once when the manager wakes; layers enabled before it existed join then.
    static inline engine::Event<> OnLoaded;
    static void RaiseBroadcasterLoaded();

    std::vector<engine::Ref<ChangingOrderLayer>> objectsLeftToRight;
    std::vector<engine::Ref<ChangingOrderLayer>> objectsRightToLeft;
    // The base order and the step between neighbouring orders.
    int StartingLayerNumber = 4;
    int layerSeparationMultiplier = 3;

    // Into or out of the list of the object's own direction; no renumbering follows.
    void AddListener(ChangingOrderLayer* layer);
    void RemoveListener(ChangingOrderLayer* layer);

    // Numbers one list by x: base + (2 + 2i) × step for the i-th entry. The left-to-right list
    // runs from the rightmost object, so objects further left are drawn further in front; the
    // right-to-left list the other way. A child's own entry takes an index but keeps its order.
    void RecalculateOrderLeft();
    void RecalculateOrderRight();
    // Renumbers the list of `first`'s direction, unless `first` lies right of `second`.
    void RecalculateOrder(ChangingOrderLayer* first, ChangingOrderLayer* second);

    // Puts the child one step behind or in front of `other`, as the child's own direction
    // says; an object at exactly the child's x counts as lying right of it.
    void MovePlayer(ChangingOrderLayer* player, ChangingOrderLayer* other);

    void Awake() override;

private:
    void Number(std::vector<engine::Ref<ChangingOrderLayer>>& list);
    static inline engine::Ref<ChangingOrderLayerManager> instance_;
};

}  // namespace tavlin
