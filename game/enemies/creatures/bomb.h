#pragma once
// bomb: the living bomb, a prop whose face parts (eyes, clock, mouth, body, antenna, eyebrow)
// each play on their own prop animator. It sleeps, wakes when a child comes into its zone and
// falls asleep again when the last one has gone; once the level script has broken its nose it
// panics, its eyes burst out and it goes still, and the zone no longer matters. It harms nobody
// and saves nothing; it runs whatever the readiness gate says.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/animation/animator.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/routine/routine.h"

namespace tavlin {

class bomb : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> eyes, clock, mouth, whole, anthen, eyebrow;
    engine::Ref<engine::GameObject> mouthHinge;     // shown when the eyes burst
    engine::Ref<engine::GameObject> mouthTrunOff;   // hidden when the eyes burst
    engine::Ref<engine::GameObject> item;           // its body stays kinematic until the panic
    engine::Ref<engine::GameObject> explodingEyes;  // the flying eye pieces, inactive until they burst
    std::vector<engine::Ref<engine::Collider2D>> inside;  // the children's colliders in the zone
    bool toLateToSleep = false;                     // the nose is broken: the zone is ignored

    template <class V> void Fields(V& v) {
        v("eyes", eyes);
        v("clock", clock);
        v("mouth", mouth);
        v("whole", whole);
        v("anthen", anthen);
        v("eyebrow", eyebrow);
        v("mouthHinge", mouthHinge);
        v("mouthTrunOff", mouthTrunOff);
        v("item", item);
        v("explodingEyes", explodingEyes);
        v("toLateToSleep", toLateToSleep);
    }

    void Phase1();  // asleep
    void Phase2();  // waking
    void Phase3();  // panic
    void Phase4();  // the eyes burst
    void Phase5();  // still
    void Phase6();  // asleep again

    // Replays a looping state after random pauses of up to maxTime past its clip; it ends once
    // the animator plays another state.
    engine::Routine RandomLooping(float maxTime, engine::Ref<engine::Animator> animator, std::string name);
    // Plays a state after a delay, then loops it at random when loopAfter.
    engine::Routine PlayAfterTime(float afterTime, engine::Ref<engine::Animator> animator, std::string name,
                                  bool loopAfter, float time);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    // Plays a state from its beginning on layer 0; the clip length the animator then reports.
    static float Play(engine::Animator* animator, std::string_view state);
    static void Enable(engine::Animator* animator, bool on = true);
    void Loop(engine::Animator* animator, std::string_view state, float maxTime);
    void PlayAfter(engine::Animator* animator, float delay, std::string_view state, float maxTime);
    void LogPhase(int phase, std::string_view what) const;
};

// bombEyes: a pupil that looks at the nearer child (the boy on a tie), at most maxDistance from
// where it rests.
class bombEyes : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> currentTarget;
    engine::Vector3 startingPos;  // taken when it first runs
    float maxDistance = 0.5f;     // units

    template <class V> void Fields(V& v) { v("maxDistance", maxDistance); }

    void CheckTarget();
    void Start() override;
    void Update() override;
};

}  // namespace tavlin
