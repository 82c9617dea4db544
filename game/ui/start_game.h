#pragma once
// StartGame: the title panel of the main menu (new game, continue, chapters, extras, options,
// credits, exit). It opens the main menu (the root's isMainMenu, which holds the readiness
// gate shut), offers continue only with progress, and asks before a new game replaces
// progress and before quitting.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace tavlin {

class UnloadableDebugCanvas;

class StartGame : public engine::Behaviour {
public:
    engine::Ref<UnloadableDebugCanvas> debug;
    engine::Ref<engine::GameObject> start;
    engine::Ref<engine::GameObject> rest;
    engine::Ref<engine::GameObject> startConfirmation;
    engine::Ref<engine::Button> startButton, continueButton, exitButton;
    engine::Ref<engine::Image> newExtrasImage;
    bool pax = false;
    // The menu is getting ready: start and continue do nothing.
    static inline bool blocked = false;

    static bool HasProgress();

    void startPressed();
    void StartConfirmed();
    void StartRejected();
    void StartNewGamePressed(int stage);
    void ContinueGamePressed();
    void ContinueChapter();
    void ChooseChapterPressed();
    void ExtrasPressed();
    void OptionsPressed();
    void CreditsPressed();
    void ExitPressed();
    void ExitCancelled();
    void ExitConfirmed();
    void ClosePopupInfo();
    // The title left for a stage the way its start buttons leave it: main menu closed, its
    // panels hidden, every canvas closed (the loading screen would close them later).
    void LeaveForStage();
    // Continue with progress (and without pax), else new game; chosen and lit at once.
    void OrderButtons();
    // Opens the title as at the game's start: blocked, panels hidden, then shown with its
    // buttons ordered once the menus are there, the credits first when the last stage ended,
    // and unblocked half a second later.
    void Open();

    template <class V>
    void Fields(V& v) {
        v("debug", debug);
        v("start", start);
        v("rest", rest);
        v("startConfirmation", startConfirmation);
        v("startButton", startButton);
        v("continueButton", continueButton);
        v("exitButton", exitButton);
        v("newExtrasImage", newExtrasImage);
        v("pax", pax);
    }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    struct BlockLift;
    // Counts the openings: only the latest one lifts the block.
    static inline int openings_ = 0;
    static engine::Routine StartRoutine_(engine::Ref<StartGame> self, int opening);
    // Whether this title, or an object above it, is on its way out.
    bool Going() const;
    static void SetShown(const engine::Ref<engine::GameObject>& o, bool shown);
    static bool Shown(const engine::Ref<engine::GameObject>& o);
    bool started_ = false;
};

}  // namespace tavlin
