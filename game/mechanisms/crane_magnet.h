#pragma once
// CraneMagnet: what both crane magnets share: the trolley's sideways move along the rail with the
// ground check and the swing push, catching a barrel with the magnet top and delivering it.
#include <array>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/save_state.h"
#include "game/mechanisms/movable.h"
#include "game/mechanisms/rope_chain.h"
#include "game/scripting/collider_messenger.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CraneMagnet : public engine::Behaviour, public IMovableLeftRight, public IMovableUpDown, public ISaveState {
public:
    float upDownSpeed = 0;
    float leftRightSpeed = 0;
    float speedCatchupSpeed = 20;
    engine::Vector3 leftBound;   // offsets from the crane; only x counts
    engine::Vector3 rightBound;
    engine::Ref<ColliderMessenger> barrelSlot;
    engine::Ref<engine::Rigidbody2D> leftRightMovingPart;  // the trolley
    engine::Ref<GameplayAction> onBarrelInSlot;
    std::vector<engine::Ref<engine::Collider2D>> collidersToIgnore;
    bool gotInput = false;  // a request of either axis came in this physics step
    engine::Ref<ColliderMessenger> topOfMagnet;
    engine::Ref<engine::GameObject> barrel;  // the caught barrel
    float movementLeftRight = 0;
    int timeMaxSpeed = 0;  // physics steps at top sideways speed, for the swing push

    void Start() override;
    void OnDestroy() override;

    // The record names the barrel held, if any; a restore lets go of another or takes that one.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

protected:
    // The fields both cranes save, before and after their own.
    template <class V> void RailFields(V& v) {
        v("upDownSpeed", upDownSpeed);
        v("leftRightSpeed", leftRightSpeed);
        v("speedCatchupSpeed", speedCatchupSpeed);
        v("leftBound", leftBound);
        v("rightBound", rightBound);
        v("barrelSlot", barrelSlot);
        v("leftRightMovingPart", leftRightMovingPart);
    }
    template <class V> void HeadFields(V& v) {
        v("gotInput", gotInput);
        v("topOfMagnet", topOfMagnet);
        v("barrel", barrel);
        v("movementLeftRight", movementLeftRight);
        v("timeMaxSpeed", timeMaxSpeed);
    }

protected:
    virtual RopeChain* chain() const = 0;
    // Whether the chain hangs high enough for a sideways move.
    virtual bool CanMoveSideways() const { return true; }
    virtual void OnPushAgainstBound() {}
    // After the trolley moved by dx: drags what it must and returns the first segment left hanging.
    virtual int AfterSidewaysMove(float dx) = 0;
    // Before and after the caught barrel is taken onto the magnet top.
    virtual void AnnounceCatch(engine::GameObject*) {}
    virtual void SettleCaught(engine::GameObject* caught) = 0;
    virtual void OnDeliver(engine::GameObject* delivered) = 0;

    // The trolley's move at speed v for one physics step of h seconds, dropped when ground lies
    // between the trolley and the head on the side of the motion or the rail's end is reached.
    void MoveSideways(float v, float h);
    float craneX() const { return transform()->position().x; }

private:
    bool GroundInTheWay(float v);
    void SwingPush(float v, float h, int firstHanging);
    void Catch(const engine::Collision2D& collision);
    // Takes the barrel onto the magnet top, or lets go of the one held.
    void Hold(engine::GameObject* caught);
    void LetGo();
    void Deliver(engine::Collider2D* other);

    std::array<engine::RaycastHit2D, 16> hits_{};
    int catchToken_ = -1;
    int slotToken_ = -1;
};

}  // namespace tavlin
