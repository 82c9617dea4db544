#pragma once
// Teleporter_Simplified: one end of a passage. A child (and its partner hand in hand) entering
// here comes out at `other`; the plain passage runs a few timed waits around the move. An
// instant one takes the child at contact; otherwise the up or the down key (by `useUpArrow`)
// shows its prompt.
#include <functional>
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/save_state.h"

namespace tavlin {

class CharacterControler;
class GameplayAction;

class Teleporter_Simplified : public engine::Behaviour, public ISaveState {
public:
    using Callback = std::function<void()>;

    engine::Ref<Teleporter_Simplified> other;  // the linked end, the exit
    // Where children arriving here are put, from this end: alone, leading, following.
    engine::Vector3 exit_offset, exit_lead_offset, exit_follow_offset;
    engine::Vector3 visualButtonOffset;
    bool canMoveWithChest = true;  // a pushed object may be taken through
    bool useUpArrow = true;        // offered on the up prompt, else on the down prompt
    bool teleportInstantly = false;
    bool canEnterAlone = true;
    engine::Ref<GameplayAction> actionOnWrongEnterAlone;
    engine::Ref<CharacterControler> forbiddenCharacter;  // a child of its kind, and any pair, may not pass
    engine::Ref<GameplayAction> actionOnEnterForbiddenCharacter;
    engine::Ref<GameplayAction> actionOnEnter;
    bool actionOnEnterOneTime = true;
    bool _cantPerfomEnterAction = false;
    engine::Ref<GameplayAction> actionOnExit;
    bool actionOnExitOneTime = true;
    bool _cantPerformExitAction = false;
    engine::Ref<GameplayAction> actionOnFadeOut;
    bool actiOnFadeOutOneTime = true;
    bool _cantPerformOnFadeOutAction = false;
    float midPause = 1, zoomEnterDuration = 0.25f, zoomExitDuration = 0.25f, waitAfterEntry = 0;
    bool teleporterOpen = true;                      // the passage may be used now
    engine::Ref<GameplayAction> onTeleporterClosed;  // fired at a child that finds it closed

    template <class V> void Fields(V& v) {
        v("other", other);
        v("exit_offset", exit_offset);
        v("exit_lead_offset", exit_lead_offset);
        v("exit_follow_offset", exit_follow_offset);
        v("visualButtonOffset", visualButtonOffset);
        v("canMoveWithChest", canMoveWithChest);
        v("useUpArrow", useUpArrow);
        v("teleportInstantly", teleportInstantly);
        v("canEnterAlone", canEnterAlone);
        v("actionOnWrongEnterAlone", actionOnWrongEnterAlone);
        v("forbiddenCharacter", forbiddenCharacter);
        v("actionOnEnterForbiddenCharacter", actionOnEnterForbiddenCharacter);
        v("actionOnEnter", actionOnEnter);
        v("actionOnEnterOneTime", actionOnEnterOneTime);
        v("actionOnExit", actionOnExit);
        v("actionOnExitOneTime", actionOnExitOneTime);
        v("actionOnFadeOut", actionOnFadeOut);
        v("actiOnFadeOutOneTime", actiOnFadeOutOneTime);
        v("midPause", midPause);
        v("zoomEnterDuration", zoomEnterDuration);
        v("zoomExitDuration", zoomExitDuration);
        v("waitAfterEntry", waitAfterEntry);
        v("teleporterOpen", teleporterOpen);
        v("onTeleporterClosed", onTeleporterClosed);
    }

    // Whether the passage is open; a closed one fires `onTeleporterClosed` with the child.
    bool CheckTeleporterOpen(CharacterControler* owner);

    // The plain passage's timed steps around the move.
    static engine::Routine Wait(engine::Ref<Teleporter_Simplified> self, engine::Ref<engine::GameObject> caller,
                                Callback onBeforeTransitionEnter, Callback repositionAndAnimationAfterEnter,
                                Callback onActionsFinished);

    // `actionOnEnter` with `caller`, once only when it is one-time.
    void FireEnterAction(engine::GameObject* caller);
    // The same rule for the exit and the fade-out actions of an arrival here.
    void FireExitAction(engine::GameObject* caller);
    void FireFadeOutAction(engine::GameObject* caller);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
