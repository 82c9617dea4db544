#pragma once
// The big swing both children ride: mounting it, and the cycles in which the player keeps it
// going by pressing the action key in a slow-motion window near each cycle's end. Also the
// pendulum's amplitude and the one-use see-saw's start.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Animations;
class CharacterControler;
class GA_Hustawka_Loop;
class OneUseSeeSaw;
class Swing;

class GA_Hustawka : public GameplayAction {
public:
    static constexpr float kGirlShift = 1.3f;  // where she sits once mounted, from her mounting spot
    static constexpr float kWalkSpeed = 10;
    static constexpr int kBoyOrder = 4;        // drawn in front of the swing's seat

    engine::Ref<Animations> hustawka, boy, girl;
    engine::Ref<CharacterControler> boyCC, girlCC;
    engine::Ref<engine::Transform> boyStart, girlStart;
    engine::Ref<GA_Hustawka_Loop> loop;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("hustawka", hustawka);
        v("boy", boy);
        v("girl", girl);
        v("boyCC", boyCC);
        v("girlCC", girlCC);
        v("boyStart", boyStart);
        v("girlStart", girlStart);
        v("loop", loop);
    }
    void PerformedAction() override;
    // The girl figure's mounting animation has ended.
    void GirlAnim_AnimationStateEvent();

private:
    engine::Routine Mount();
    engine::Routine ShiftGirl();
};

class GA_Hustawka_Loop : public GameplayAction {
public:
    float timeToReact = 0.4f;
    engine::Ref<Animations> hustawka, boy, girl;
    std::string tagAction, tagFail, tagSucess;
    engine::Ref<GameplayAction> onSucess, onFail;
    engine::Ref<GameplayAction> showButton;  // a GA_Show_Button for the press prompt; unset: none
    bool pushed = false;                     // run time
    bool haveTime = true;                    // run time: the window is open
    float timeScale = 0.8f;
    engine::RoutineHandle currentCoroutine;  // run time

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("timeToReact", timeToReact);
        v("hustawka", hustawka);
        v("boy", boy);
        v("girl", girl);
        v("tagAction", tagAction);
        v("tagFail", tagFail);
        v("tagSucess", tagSucess);
        v("onSucess", onSucess);
        v("onFail", onFail);
        v("showButton", showButton);
        v("timeScale", timeScale);
    }
    void PerformedAction() override;
    // The girl figure's cycle, success or failure animation has ended.
    void GirlAnim_AnimationStateEventS();
    // The girl figure's current animation is the one carrying `tag`.
    bool checkTagOnAnim(const std::string& tag) const;

protected:
    // Seconds of the girl figure's cycle animation, from its skeleton data; negative without one.
    virtual float CycleLength() const;

private:
    engine::Routine Cycle(engine::Ref<engine::GameObject> caller);
    // Plays `tag` on the three figures, the girl's with the finish handler; false when the girl
    // figure has no such animation.
    bool PlayAll(const std::string& tag);
    void SetTimeScale(float scale);
    // Shows or hides the press prompt through the prompt action.
    void Prompt(bool show, engine::GameObject* caller);
};

class GA_Swing_Button : public GameplayAction {
public:
    engine::Ref<Swing> target;
    float rotation = 0;  // amplitude in degrees
    float speed = 0;     // degrees per second

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("rotation", rotation);
        v("speed", speed);
    }
    void PerformedAction() override;
};

class GA_Swing_Start : public GameplayAction {
public:
    engine::Ref<OneUseSeeSaw> see;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("see", see);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
