#pragma once
// TavlinGame: the root component on the persistent object of scene 0. It keeps one instance
// for the whole run, hands out the stage loader, the input manager and the canvas switcher,
// and owns the readiness gate that every other part reads before it acts:
//   isNotStartReady  nothing may start yet (no root, loading, initialising, restoring, booting)
//   gameplayReady    play may run (root ready, not restoring, paused, in a cutscene or the menu)
//   notInitReady     computed on each read: no root, loading, or booting
// The two snapshots change only in RecalculateGameplayReady; their inputs' setters call it.
// The folders below read all of this through the gate (game/core/readiness_gate.h) and the
// arrest through PlayerArrest; the root answers for the gate.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "game/core/player_arrest.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

class CanvasSwitcher;
class ChangingOrderLayerManager;
class CharacterControler;
class CharacterEventsBroadcaster;
class InputManager;
class SpriteCanvasPicker;
class StageLoader;

class TavlinGame : public engine::Behaviour {
public:
    using ArrestedDelegate = PlayerArrest::ArrestedDelegate;

    // Wired when the root first runs.
    engine::Ref<StageLoader> stageLoader;
    engine::Ref<CanvasSwitcher> switcher;
    engine::Ref<CharacterEventsBroadcaster> characterEventsBroadcaster;
    engine::Ref<ChangingOrderLayerManager> changingOrderLayerManager;
    engine::Ref<SpriteCanvasPicker> spriteCanvasPicker;
    // A quit request is let through (set by the exit-confirmation canvas).
    bool canQuit = false;
    // Set by the end-of-game credits action; the title screen clears it and opens the credits.
    bool nextMenuIsCredits = false;

    InputManager* inputManager() const;
    bool bootingUp() const { return bootingUp_; }
    void bootingUp(bool value);

    // The first root created; reads as absent once its object is destroyed.
    static TavlinGame* instance() { return instance_.get(); }
    static bool isBootingUp();

    // Read as true while no root exists; setting them without a root does nothing.
    static bool gameplayPaused();
    static void gameplayPaused(bool value);
    static bool isShowingCutscene();
    static void isShowingCutscene(bool value);

    static bool isMainMenu() { return isMainMenu_; }
    // Shows the pointer in the menu and hides it in play.
    static void isMainMenu(bool value);
    static bool restoringCheckpoint() { return restoringCheckpoint_; }
    static void restoringCheckpoint(bool value);

    static bool isNotStartReady() { return isNotStartReady_; }
    static bool gameplayReady() { return ReadinessGate::gameplayReady(); }
    static bool notInitReady();

    // A child has been caught: enemies stop their time-outs and no second arrest starts.
    static inline bool& arrest = PlayerArrest::arrest;

    static inline engine::Event<> StageLoaded;
    static inline engine::Event<> StartGamePlay;
    static inline ArrestedDelegate& OnPlayerArrested = PlayerArrest::OnPlayerArrested;

    static void RecalculateGameplayReady();

    // Time scale, pointer and sound at once; gameplayPaused follows one frame later.
    static void SetPause(bool value);
    static void StopGame(bool value, bool changeaudio);
    static void SetAudioMute(bool value);
    engine::Routine SetGameplayPausedAfterFrame(bool value);
    static void SetCutscene(bool value);

    // Asks to quit. The quit goes through in the main menu or once quitting was allowed;
    // otherwise it is cancelled and the exit-confirmation canvas opens.
    void QuitApp();
    void SetQuit() { canQuit = true; }
    void SetCannotQuit() { canQuit = false; }

    static void CallPlayerArrested(CharacterControler* c);
    static void RaiseStageLoaded();

    // A component of kind T on the root's object (or also its children); logs
    // "The game does not have {0} attached!" when there is none.
    template <class T>
    T* GetComponentWithErrors() const {
        T* found = GetComponent<T>();
        if (!found) LogMissing(NameOfKind<T>());
        return found;
    }
    template <class T>
    T* GetComponentInChildrenWithErrors() const {
        T* found = GetComponentInChildren<T>();
        if (!found) LogMissing(NameOfKind<T>());
        return found;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

private:
    template <class T>
    static std::string_view NameOfKind() {
        const engine::ComponentType* type = engine::ComponentRegistry::Find(std::type_index(typeid(T)));
        return type ? std::string_view(type->name) : std::string_view("an unregistered component");
    }
    static void LogMissing(std::string_view kind);
    // The quit rule, consulted by the engine for every quit request.
    bool AllowQuit();
    static void ResetStatics();
    static void EnsureResetHook();

    engine::Ref<InputManager> inputManager_;
    bool bootingUp_ = false;
    bool gameplayPaused_ = false;
    bool isShowingCutscene_ = false;
    int quitHandler_ = 0;

    static inline engine::Ref<TavlinGame> instance_;
    static inline bool isMainMenu_ = false;
    static inline bool restoringCheckpoint_ = false;
    // Shut until the first recomputation with a ready root.
    static inline bool isNotStartReady_ = true;
};

}  // namespace tavlin
