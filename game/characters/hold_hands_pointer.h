#pragma once
// HoldHandsPointer: where two holding figures' hands meet. From two shoulder bones it works
// out, every frame, the hold point between them, a lead and a follow point on either side of
// it along the shoulder line and a hands point beside it, square to that line; the arm
// followers aim the arm and hand bones at these. One shared pointer serves the two children;
// `CustomHoldHandsPointer` holds any two figures set up in the scene (a child and an enemy) and
// `WajchaHoldHandsPointer` pins the hold point to its first figure (a lever).
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"

namespace tavlin {

class HoldHandsPointer : public engine::Behaviour {
public:
    static constexpr const char* kGirlShoulder = "plecy_02";
    static constexpr const char* kBoyShoulder = "korpus_2";

    // The shared pointer of the two children: the first one made; a destroyed one reads absent.
    static inline engine::Ref<HoldHandsPointer> instance;

    engine::Ref<engine::Transform> girlPoint;  // the first figure's shoulder bone
    engine::Ref<engine::Transform> boyPoint;   // the second figure's shoulder bone
    float holdDistance = 1;      // from the shoulders' middle toward the first figure, world units
    float drop = 0;              // how far below each shoulder the line is taken
    engine::Vector3 _holdPoint;  // read through holdPoint()
    float offDistance = 0;       // of the lead and follow points from the hold point
    engine::Vector3 off;         // from the hold point to the lead point
    engine::Vector3 handsPoint;
    float handsPointOffset = 0;  // of the hands point from the hold point
    bool towardGirl = true;      // the hold point leans to the first figure (else the second)

    template <class V>
    void Fields(V& v) {
        v("girlPoint", girlPoint);
        v("boyPoint", boyPoint);
        v("holdDistance", holdDistance);
        v("drop", drop);
        v("offDistance", offDistance);
        v("handsPointOffset", handsPointOffset);
        v("towardGirl", towardGirl);
    }

    engine::Vector3 holdPoint() const { return _holdPoint; }
    engine::Vector3 leadPoint() const { return _holdPoint + off; }
    engine::Vector3 followPoint() const { return _holdPoint - off; }

    void Awake() override;
    void Start() override;
    // The per-frame work; a placement that moves the figures at once may call it directly.
    void Update() override;

protected:
    // The figures whose heights decide the side of the hold point: the registered girl and boy.
    virtual engine::Transform* firstFigure() const;
    virtual engine::Transform* secondFigure() const;
    virtual engine::Vector3 HoldPointFrom(engine::Vector3 boyShoulder, engine::Vector3 v, engine::Vector3 n) const;

private:
    engine::Routine FindShoulders();
};

class CustomHoldHandsPointer : public HoldHandsPointer {
public:
    engine::Ref<engine::Transform> girl;  // the first figure's root, found when it first runs
    engine::Ref<engine::Transform> boy;   // the second figure's root

    template <class V>
    void Fields(V& v) {
        HoldHandsPointer::Fields(v);
    }

    void Awake() override {}  // never the shared pointer
    void Start() override;

protected:
    engine::Transform* firstFigure() const override { return girl.get(); }
    engine::Transform* secondFigure() const override { return boy.get(); }
};

class WajchaHoldHandsPointer : public CustomHoldHandsPointer {
protected:
    // The lever holds the point on its first figure.
    engine::Vector3 HoldPointFrom(engine::Vector3 boyShoulder, engine::Vector3 v, engine::Vector3 n) const override;
};

}  // namespace tavlin
