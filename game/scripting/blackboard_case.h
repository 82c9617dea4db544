#pragma once
// BlackboardCase: a gameplay action that fires the action of every condition group that
// holds, or its else action when none does. With checkEveryChange it also evaluates on every
// blackboard change, directly, past the base's tests (active, one-time, use count, chain).
#include <vector>

#include "game/scripting/bb_condition.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class BlackboardCase : public GameplayAction {
public:
    bool checkEveryChange = false;
    std::vector<ConditionGroup> cases;
    engine::Ref<GameplayAction> elseAction;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("checkEveryChange", checkEveryChange);
        v("cases", cases);
        v("elseAction", elseAction);
    }

    void ReactToValueChanged();
    void PerformedAction() override;

    void Awake() override;
    void OnDestroy() override;

private:
    int token_ = 0;
};

}  // namespace tavlin
