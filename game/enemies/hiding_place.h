#pragma once
// HidingPlace: a place in the scenery a child can step into to escape the enemies' senses. It only
// carries authored data and actions; the children's hiding states play its animations, fade the
// child and fire its actions.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class Animations;
class GameplayAction;

class HidingPlace : public engine::Behaviour {
public:
    bool showButtonForGirlAlone = false;                // the girl alone still gets the prompt
    engine::Ref<GameplayAction> onGirlEntryWithoutBoy;  // the girl tries a place she cannot enter
    float onGirlWithoutBoyCooldownTime = 1;             // seconds between two firings
    float onGirlWithoutBoyLastTime = 0;                 // game time of its last firing
    engine::Ref<GameplayAction> onEntry;  // a child is hidden
    engine::Ref<GameplayAction> onExit;   // the hiding ends
    float speed = 10;                     // camera look speed while hidden, units per second
    float max = 8;                        // camera look limit to each side
    engine::Ref<Animations> anims;              // the place's door, one child inside
    engine::Ref<Animations> secondPersonAnims;  // the place with both children inside
    engine::Vector3 visualButtonOffset;
    float playerDelayOnExit = 0.25f;  // seconds before the child shows when stepping out
    float doorDelayOnEnter = 0.25f;   // seconds before the door moves and the child fades
    float playerFadeTime = 0.25f;     // length of the child's fade
    bool canAccomodateTwo = false;    // both children fit
    float girlDelay = 0;              // extra delay of the second child, in and out

    template <class V> void Fields(V& v) {
        v("showButtonForGirlAlone", showButtonForGirlAlone);
        v("onGirlEntryWithoutBoy", onGirlEntryWithoutBoy);
        v("onGirlWithoutBoyCooldownTime", onGirlWithoutBoyCooldownTime);
        v("onEntry", onEntry);
        v("onExit", onExit);
        v("speed", speed);
        v("max", max);
        v("anims", anims);
        v("secondPersonAnims", secondPersonAnims);
        v("visualButtonOffset", visualButtonOffset);
        v("playerDelayOnExit", playerDelayOnExit);
        v("doorDelayOnEnter", doorDelayOnEnter);
        v("playerFadeTime", playerFadeTime);
        v("canAccomodateTwo", canAccomodateTwo);
        v("girlDelay", girlDelay);
    }
};

}  // namespace tavlin
