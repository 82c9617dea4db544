#pragma once
// OptionCanvas: the options screen ("OptionsCanvas"): effects and music volumes, language,
// resolution, full screen, subtitles and post-processing. Every change applies and is stored at
// once; leaving with something changed asks whether to keep it, and no puts everything back.
#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/display.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/core/player_options.h"
#include "game/ui/chooser.h"
#include "game/ui/controls_canvas.h"

namespace tavlin {

class OptionCanvas : public engine::Behaviour {
public:
    static constexpr const char* SFX_RTPC_NAME = "menu_volume_sfx";
    static constexpr const char* MUSIC_RTPC_NAME = "menu_volume_music";
    static constexpr const char* MOVIES_RTPC_NAME = "menu_volume_movies";
    static constexpr const char* SHOW_SUBS = PlayerOptions::SHOW_SUBS;
    static constexpr const char* POST_PROCESS = PlayerOptions::POST_PROCESS;
    // The effects slider clicks when it has moved this far from its last click.
    static constexpr float kSfxClickStep = 1.0f / 12.0f;

    static bool shouldShowSubs() { return PlayerOptions::shouldShowSubs(); }
    static bool shouldApplyPostProcess() { return PlayerOptions::shouldApplyPostProcess(); }

    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<Chooser> languageChooser;
    engine::Ref<Chooser> resolutionChooser;
    engine::Ref<Chooser> fullScreenChooser;
    engine::Ref<Chooser> subtitlesChooser;
    engine::Ref<Chooser> postProcessChooser;
    engine::Ref<engine::GameObject> keepSettingsObject;
    engine::Ref<engine::Button> keepSettingsYesButton;
    engine::Ref<engine::GameObject> showPadControlsButton;
    engine::Ref<ControlsCanvas> controlsCanvas;

    template <class V> void Fields(V& v) {
        v("sfxSlider", sfxSlider);
        v("musicSlider", musicSlider);
        v("languageChooser", languageChooser);
        v("resolutionChooser", resolutionChooser);
        v("fullScreenChooser", fullScreenChooser);
        v("subtitlesChooser", subtitlesChooser);
        v("postProcessChooser", postProcessChooser);
        v("keepSettingsObject", keepSettingsObject);
        v("keepSettingsYesButton", keepSettingsYesButton);
        v("showPadControlsButton", showPadControlsButton);
        v("controlsCanvas", controlsCanvas);
    }

    // Captured when the screen opens.
    float previousSFXValue = 1;
    float previousMusicValue = 1;
    bool previousFullScreen = true;
    bool previousSubs = true;
    bool previousPostProcess = true;
    engine::Resolution previousResolution;
    int previousLocaleName = 10;
    bool currentFullScreen = true;
    float sfxValueClick = 1;
    engine::Ref<engine::GameObject> previousSelectable;
    std::function<void()> onPromptDealtWith;

    bool isInputChanged() const;
    bool promptOpen() const;

    void OnSFXVolumeValueChanged(float value);
    void OnMusicVolumeValueChanged(float value);
    void OnLanguageValueChanged(int index);
    void OnResolutionValueChanged(int index);
    void OnFullScreenValueChanged(int index);
    void OnShowSubtitlesValueChanged(int index);
    void OnPostProcessValueChanged(int index);
    void ApplyPressed();
    void CancelPressed();
    void BackToMenu();
    void ControlsPressed() { AskThenShowControls(false); }
    void ControlsKeypadPressed() { AskThenShowControls(true); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // A stored volume, clamped into 0..1 (logged when it was outside).
    static float StoredVolume(const char* key);
    // A stored on/off option as a chooser position: 0 on, anything else the off entry.
    static int StoredSwitch(const char* key);
    void SetMoviesVolume(float sfx, float music);
    void RefreshTexts();
    void AskThenShowControls(bool pad);
    // Opens the keep-settings prompt with that action pending, or runs it at once when nothing
    // changed.
    void AskOrRun(std::function<void()> action);
    void ClosePrompt();
    void Back();
};

// The sliders and dropdown of an older options layout; it does nothing.
class OptionParameters : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dropdown;
    engine::Ref<engine::Slider> slider1, slider2, slider3, slider4, slider5, slider6;

    template <class V> void Fields(V& v) {
        v("dropdown", dropdown);
        v("slider1", slider1);
        v("slider2", slider2);
        v("slider3", slider3);
        v("slider4", slider4);
        v("slider5", slider5);
        v("slider6", slider6);
    }
};

}  // namespace tavlin
