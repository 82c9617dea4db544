/*
 * Evaluates its condition groups in order when performed, and listens to the blackboards' shared
 * change event from Awake until OnDestroy.
 */
#include "game/scripting/blackboard_case.h"

#include "game/scripting/blackboard.h"

namespace tavlin {

void BlackboardCase::Awake() {
    GameplayAction::Awake();
    // The handler captures a reference instead of this, so a raise that comes after the object is
    // gone finds null and does nothing.
    engine::Ref<BlackboardCase> self = this;
    token_ = Blackboard::valueChanged.Subscribe([self] {
        if (BlackboardCase* c = self.get()) c->ReactToValueChanged();
    });
}

void BlackboardCase::OnDestroy() {
    Blackboard::valueChanged.Unsubscribe(token_);
    GameplayAction::OnDestroy();
}

void BlackboardCase::ReactToValueChanged() {
    if (checkEveryChange) PerformedAction();
}

void BlackboardCase::PerformedAction() {
    bool fired = false;
    // By index: a fired action may change variables again and re-enter this case.
    for (size_t i = 0; i < cases.size(); ++i) {
        // Resolved one by one, so a later group sees variables already changed by an earlier
        // group's action.
        if (!cases[i].ResolveGroup()) continue;
        // A group that holds but has no action does not count as fired, so the else action can
        // still run.
        if (GameplayAction* action = cases[i].ifTrue.get()) {
            action->Action(objectUsing.get());
            fired = true;
        }
    }
    if (!fired)
        if (GameplayAction* action = elseAction.get()) action->Action(objectUsing.get());
}

}  // namespace tavlin
