#pragma once
// The skull trap: an animated skull that lunges 7 units along its local +x when a child comes
// into its zone and snaps back, and that chews "Finish" objects entering its mouth zone while
// it idles. It ends no attempt by itself: what the lunge does is what the scene hangs on the
// skull. The death laser is only a marker the scroller duel's pipes recognise on bullets.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "game/characters/animations.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class Skull_kill : public engine::Behaviour {
public:
    static constexpr float kWait = 0.5f;    // seconds before a lunge
    static constexpr float kReach = 7;      // units along local +x
    static constexpr float kSpeed = 7;      // units per second, out and back
    static constexpr float kArrived = 0.1f; // units

    bool doingHaps = false;        // a lunge is running
    engine::Ref<Animations> anim;  // the skull's layer

    template <class V> void Fields(V& v) { v("anim", anim); }

    engine::Routine Haps();
    engine::Routine Graty();
    void AfterHaps();
    // Whether a "Finish" object in the mouth would be chewed now.
    bool CanChew() const;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class Skull_Haps : public engine::Behaviour {
public:
    engine::Ref<Skull_kill> skull;
    template <class V> void Fields(V& v) { v("skull", skull); }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class DeathLazor : public engine::Behaviour {};

}  // namespace tavlin
