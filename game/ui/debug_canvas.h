#pragma once
// The menu canvases' operations. DebugCanvas turns the pause key into the pause menu in a
// stage and offers the stage menus' buttons their actions; UnloadableDebugCanvas is the main
// menu's counterpart (screens by name, starting a stage). The two exit dialogs and the
// two-page DebugMenuCanvas complete the set.
#include <functional>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "game/ui/canvas_switcher.h"

namespace tavlin {

class CharacterControler;
class StageLoader;
class TavlinGame;

// The switcher on the object or above it.
CanvasSwitcher* FindSwitcher(const engine::Component& from);
// Makes the button the selected element and lights its animator's "Highlighted" at once.
void SelectAndHighlight(engine::Button* button);

class DebugCanvas : public engine::Behaviour {
public:
    engine::Ref<TavlinGame> game;
    engine::Ref<StageLoader> load;
    engine::Ref<CanvasSwitcher> switcher;

    static DebugCanvas* debugCanvas() { return instance_.get(); }
    // Whether a child is held by a guard: its state is a State_Arrest or a kind of one.
    static bool IsArrested(const CharacterControler& child);

    void SwitchCanvas(std::string_view parent);
    void ComeBackToMenu();
    void DisableAllCanvas();
    void Exit();
    // The pause key, once per frame.
    void CheckPauseKey();

    void Awake() override;
    void Start() override;
    void Update() override { CheckPauseKey(); }
    void OnDestroy() override;

private:
    static bool PauseKeyPressed();
    static bool BothChildrenArrested();
    static inline engine::Ref<DebugCanvas> instance_;
};

class UnloadableDebugCanvas : public engine::Behaviour {
public:
    engine::Ref<TavlinGame> game;
    engine::Ref<StageLoader> load;
    int chapter = 0;
    int checkpoint = 0;
    engine::Ref<CanvasSwitcher> switcher;

    static UnloadableDebugCanvas* instance() { return instance_.get(); }

    void ShowChooseChapter() { SwitchCanvas("ChaptersCanvas"); }
    void ShowExtras() { SwitchCanvas("ExtrasCanvas"); }
    void ShowOptions() { SwitchCanvas("OptionsCanvas"); }
    void ShowMainScreen() { SwitchCanvas("DavezMainMenu"); }
    void ShowControls() { SwitchCanvas("ControlsCanvas"); }
    void ShowCredits() { SwitchCanvas("CreditsMenu"); }
    void StartStage(int nr);
    void SwitchCanvas(std::string_view parent);
    void Exit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    int sceneToken_ = 0;
    static inline engine::Ref<UnloadableDebugCanvas> instance_;
};

class DebugExitToMenuPax : public engine::Behaviour {
public:
    engine::Ref<CanvasSwitcher> cs;
    engine::Ref<DebugCanvas> dc;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Button> noButton, yesButton;

    void no();
    void yes();

    template <class V>
    void Fields(V& v) {
        v("cs", cs);
        v("dc", dc);
        v("canvas", canvas);
        v("noButton", noButton);
        v("yesButton", yesButton);
    }
    void OnEnable() override;
};

class DebugMainExitPax : public engine::Behaviour {
public:
    engine::Ref<CanvasSwitcher> cs;
    engine::Ref<engine::Button> noButton, yesButton;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> exit;

    void no();
    void yes();

    template <class V>
    void Fields(V& v) {
        v("cs", cs);
        v("noButton", noButton);
        v("yesButton", yesButton);
        v("canvas", canvas);
        v("exit", exit);
    }
    void OnEnable() override;
};

class DebugMenuCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> main, missionSelect;
    engine::Ref<engine::Button> firstMissionButton;

    void ShowMain();
    void ShowMissionSelect();

    template <class V>
    void Fields(V& v) {
        v("main", main);
        v("missionSelect", missionSelect);
        v("firstMissionButton", firstMissionButton);
    }
    void Start() override { ShowMain(); }
};

}  // namespace tavlin
