/*
 * Declares a CraneMagnet variant that ties trolley, rope and sounds together. The public move
 * calls and FixedUpdate produce the motion, while the protected overrides supply the steps
 * particular to this crane: its chain, and what follows a sideways move, a catch or a delivery.
 * The event names pass through Fields, so a crane's data can replace the defaults.
 */
#pragma once
// Magnet: the first crane. Its chain grows and shrinks (Rope); its moves and catches make sounds.
#include <string>

#include "game/mechanisms/crane_magnet.h"
#include "game/mechanisms/rope.h"

namespace tavlin {

class Magnet : public CraneMagnet {
public:
    engine::Ref<Rope> rope;
    // Optional; runs with the caught object right after the catch sound.
    engine::Ref<GameplayAction> onBarrelCatched;
    std::string catchEvent = "Play_140_chain_grab_barrel";
    std::string deliverEvent = "Play_140_chain_drop_barrel";
    std::string upDownStartEvent = "Play_140_chain_movement_up_down_loop";
    std::string upDownStopEvent = "Stop_140_chain_movement_up_down_loop";
    std::string leftRightStartEvent = "Play_140_chain_movement_left_right_loop";
    std::string leftRightStopEvent = "Stop_140_chain_movement_left_right_loop";

    template <class V> void Fields(V& v) {
        // Inherited members are visited through RailFields and HeadFields, except onBarrelInSlot
        // and collidersToIgnore, which are named here directly.
        RailFields(v);
        v("rope", rope);
        v("onBarrelInSlot", onBarrelInSlot);
        v("onBarrelCatched", onBarrelCatched);
        v("collidersToIgnore", collidersToIgnore);
        HeadFields(v);
        v("catchEvent", catchEvent);
        v("deliverEvent", deliverEvent);
        v("upDownStartEvent", upDownStartEvent);
        v("upDownStopEvent", upDownStopEvent);
        v("leftRightStartEvent", leftRightStartEvent);
        v("leftRightStopEvent", leftRightStopEvent);
    }

    void MoveLeftRight(float direction) override;
    void MoveUpDown(float direction) override;
    void Start() override;
    void FixedUpdate() override;

protected:
    // Null while rope is unset.
    RopeChain* chain() const override { return rope.get(); }
    void OnPushAgainstBound() override;
    int AfterSidewaysMove(float dx) override;
    void AnnounceCatch(engine::GameObject* caught) override;
    void SettleCaught(engine::GameObject* caught) override;
    void OnDeliver(engine::GameObject* delivered) override;

private:
    void PostOnTrolley(const std::string& event);
};

}  // namespace tavlin
