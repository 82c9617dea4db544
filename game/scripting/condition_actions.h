#pragma once
// Branch actions that test the stage: who stands in a zone, whether a shot stone flies,
// whether a trolley carries dynamite. The chain always goes on; the outcome actions run with
// the caller unless noted.
#include <vector>

#include "engine/physics/collider_2d.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// A trigger zone of its own: keeps the scene objects inside it, whatever their tag, and runs
// onYes when every object of `target` is inside (an empty target passes), else onNo.
class GA_Player_Check_Inside : public GameplayAction {
public:
    std::vector<engine::Ref<engine::GameObject>> target;
    bool useUsingCharacterAsTarget = false;  // the caller joins `target` for good
    std::vector<engine::Ref<engine::GameObject>> inside;  // run time
    engine::Ref<GameplayAction> onYes;
    engine::Ref<GameplayAction> onNo;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("useUsingCharacterAsTarget", useUsingCharacterAsTarget);
        v("onYes", onYes);
        v("onNo", onNo);
    }
    void PerformedAction() override;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    bool IsInside(const engine::GameObject* o) const;
};

// onBulletFlying while the slingshot's stone is in flight, else onNoBullet; a stage without a
// slingshot has no stone in flight.
class GA_Is_Bullet_Flying : public GameplayAction {
public:
    engine::Ref<GameplayAction> onBulletFlying;
    engine::Ref<GameplayAction> onNoBullet;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("onBulletFlying", onBulletFlying);
        v("onNoBullet", onNoBullet);
    }
    void PerformedAction() override;
};

// onDynamiteInside when the trolley carries dynamite, else onNoDynamiteInside; either runs
// with the trolley's object as the caller. Until trolleys exist no trolley carries any.
class GA_Locomotive_Feed_Trolley : public GameplayAction {
public:
    engine::Ref<engine::Component> trolley;
    engine::Ref<GameplayAction> onDynamiteInside;
    engine::Ref<GameplayAction> onNoDynamiteInside;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("trolley", trolley);
        v("onDynamiteInside", onDynamiteInside);
        v("onNoDynamiteInside", onNoDynamiteInside);
    }
    void PerformedAction() override;
};

// Runs an optional outcome action with a caller.
inline void RunOutcome(const engine::Ref<GameplayAction>& action, engine::GameObject* caller) {
    if (GameplayAction* a = action.get()) a->Action(caller);
}

}  // namespace tavlin
