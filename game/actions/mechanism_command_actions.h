#pragma once
// One-call commands a stage's wiring sends to a mechanism or a machine: crane and cannon
// moves, the bucket, the coal trolley, the pliers, the piston, a card keypad's power, an
// automatic door, the light bubble's pushes, the children's light flags, ground following and
// breaking ground. The moves act as one frame's input each; controls fire them every frame.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/mechanisms/movable.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class BreakableGround;
class Coal;
class KeyPadWithCard;
class LightGenerator;
class Pliers;
class Tlok;
class Trolley;
class VerticalMovement;
class Wiadro;

// A move along one of the two command interfaces (IMovableLeftRight or IMovableUpDown),
// looked up on `target` at wake-up.
template <class Interface>
class GA_MoveAlong : public GameplayAction {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<Interface> movable;  // run time

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
    }
    void Awake() override;
    void PerformedAction() override;

protected:
    virtual float direction() const = 0;
};

extern template class GA_MoveAlong<IMovableLeftRight>;
extern template class GA_MoveAlong<IMovableUpDown>;

class GA_MoveLeft : public GA_MoveAlong<IMovableLeftRight> {
protected:
    float direction() const override { return -1; }
};

class GA_MoveRight : public GA_MoveAlong<IMovableLeftRight> {
protected:
    float direction() const override { return 1; }
};

class GA_MoveUp : public GA_MoveAlong<IMovableUpDown> {
protected:
    float direction() const override { return 1; }
};

class GA_MoveDown : public GA_MoveAlong<IMovableUpDown> {
protected:
    float direction() const override { return -1; }
};

class GA_Use_Wiadro : public GameplayAction {
public:
    engine::Ref<Wiadro> w;
    float f = 0;  // the push of one frame along the track

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("w", w);
        v("f", f);
    }
    void PerformedAction() override;
};

class GA_Add_Coal : public GameplayAction {
public:
    engine::Ref<Trolley> trolley;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("trolley", trolley);
    }
    void PerformedAction() override;
};

class GA_Add_Dynamite : public GameplayAction {
public:
    engine::Ref<Trolley> trolley;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("trolley", trolley);
    }
    void PerformedAction() override;
};

class GA_Empty_Trolley : public GameplayAction {
public:
    engine::Ref<Trolley> trolley;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("trolley", trolley);
    }
    void PerformedAction() override;
};

class GA_Reset_Coal : public GameplayAction {
public:
    engine::Ref<Coal> coal;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("coal", coal);
    }
    void PerformedAction() override;
};

class GA_Pliers_ClenchUnclench : public GameplayAction {
public:
    engine::Ref<Pliers> pliers;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pliers", pliers);
    }
    void PerformedAction() override;
};

class GA_Pliers_Sideways : public GameplayAction {
public:
    engine::Ref<Pliers> pliers;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pliers", pliers);
    }
    void PerformedAction() override;
};

class GA_Pliers_UpDown : public GameplayAction {
public:
    engine::Ref<Pliers> pliers;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pliers", pliers);
    }
    void PerformedAction() override;
};

// The piston rises for whoever fired this, or for no object.
class GA_Tlok_Move : public GameplayAction {
public:
    engine::Ref<Tlok> tlok;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("tlok", tlok);
    }
    void PerformedAction() override;
};

class GA_PowerPad : public GameplayAction {
public:
    engine::Ref<KeyPadWithCard> pad;
    bool powered = true;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("pad", pad);
        v("powered", powered);
    }
    void PerformedAction() override;
};

class GA_Manage_Door : public GameplayAction {
public:
    enum class DoorAction : int { AllowPassage = 0, ShutDoors = 1 };

    DoorAction doorAction = DoorAction::AllowPassage;
    engine::Ref<engine::Transform> target;  // carries the AutoDoor

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("doorAction", doorAction);
        v("target", target);
    }
    void PerformedAction() override;
};

class GA_LightGeneratorChangePush : public GameplayAction {
public:
    engine::Ref<LightGenerator> l;
    bool canPush = false;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("l", l);
        v("canPush", canPush);
    }
    void PerformedAction() override;
};

// Both children leave the light at once.
class GA_Turn_Off_Light : public GameplayAction {
public:
    template <class V> void Fields(V& v) { GameplayAction::Fields(v); }
    void PerformedAction() override;
};

class GA_Force_Auto_Update : public GameplayAction {
public:
    std::vector<engine::Ref<VerticalMovement>> movements;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("movements", movements);
    }
    void PerformedAction() override;
};

class GA_Special_Break : public GameplayAction {
public:
    engine::Ref<BreakableGround> b;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("b", b);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
