#pragma once
// MagnetNEW: the second crane. Its chain keeps its authored segments (RopeNEW); the magnet moves
// the whole chain up and down, drags its top along sideways, and destroys what it delivers.
#include "game/mechanisms/crane_magnet.h"
#include "game/mechanisms/rope_new.h"

namespace tavlin {

class MagnetNEW : public CraneMagnet {
public:
    engine::Ref<RopeNEW> rope;
    engine::Vector3 ropeUpBound;         // offsets from the crane; only y counts
    engine::Vector3 ropeDownBound;
    engine::Vector3 ropeLeftRightBound;  // the rope must hang above this for sideways moves
    float movementUpDown = 0;

    template <class V> void Fields(V& v) {
        RailFields(v);
        v("rope", rope);
        v("onBarrelInSlot", onBarrelInSlot);
        v("collidersToIgnore", collidersToIgnore);
        HeadFields(v);
        v("ropeUpBound", ropeUpBound);
        v("ropeDownBound", ropeDownBound);
        v("ropeLeftRightBound", ropeLeftRightBound);
        v("movementUpDown", movementUpDown);
    }

    void MoveLeftRight(float direction) override;
    void MoveUpDown(float direction) override;
    void FixedUpdate() override;

protected:
    RopeChain* chain() const override { return rope.get(); }
    bool CanMoveSideways() const override;
    int AfterSidewaysMove(float dx) override;
    void SettleCaught(engine::GameObject* caught) override;
    void OnDeliver(engine::GameObject* delivered) override;

private:
    float craneY() const { return transform()->position().y; }
};

}  // namespace tavlin
