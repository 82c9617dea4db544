/*
 * OnEnable turns the current settings into slider and chooser positions and records them in the
 * previous fields. From then on the handlers wired in Awake put a change into effect, or into
 * Prefs, as soon as it is made. Ways out of the screen pass through AskOrRun, which compares the
 * live state with that record and, if they differ, parks the way out in onPromptDealtWith behind
 * the prompt. ApplyPressed runs the parked action; CancelPressed writes the record back first and
 * then does the same. A setting added here needs its part in all of these steps.
 */
#include "game/ui/option_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/sound/sound_engine.h"
#include "engine/ui/event_system.h"
#include "game/audio/music_emiter.h"
#include "game/core/util.h"
#include "game/stage/interscene_movie.h"
#include "game/tavlin_game.h"
#include "game/text/locale_manager.h"
#include "game/ui/debug_canvas.h"
#include "game/ui/resolution_manager.h"

namespace tavlin {

using engine::Prefs;

namespace {
// The chooser keeps only this text, and OnResolutionValueChanged parses it back into numbers, so
// the two must agree on the form, such as 1920x1080.
std::string OptionsSizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Going through the manager also stores the size and mode, which its ApplyStored reads back later.
// Without a manager the display is changed directly and nothing is written to Prefs here.
void OptionsApplyResolution(int width, int height, bool fullScreen) {
    if (ResolutionManager* m = ResolutionManager::resolutionManager()) m->SetResolution(width, height, fullScreen);
    else engine::Display::SetResolution(width, height, fullScreen);
}

void OptionsSelect(engine::GameObject* object) {
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(object);
}
}  // namespace

void OptionCanvas::Awake() {
    // The listeners capture a Ref and test it at each call, so a change that arrives when the Ref
    // yields null is dropped. They are added here because OnEnable runs at each opening and would
    // add another set every time.
    engine::Ref<OptionCanvas> self(this);
    auto wire = [&](Chooser* c, void (OptionCanvas::*handler)(int)) {
        if (c) c->OnValueChanged.AddListener([self, handler](int i) {
            if (OptionCanvas* o = self.get()) (o->*handler)(i);
        });
    };
    wire(languageChooser.get(), &OptionCanvas::OnLanguageValueChanged);
    wire(resolutionChooser.get(), &OptionCanvas::OnResolutionValueChanged);
    wire(fullScreenChooser.get(), &OptionCanvas::OnFullScreenValueChanged);
    wire(subtitlesChooser.get(), &OptionCanvas::OnShowSubtitlesValueChanged);
    wire(postProcessChooser.get(), &OptionCanvas::OnPostProcessValueChanged);
    if (engine::Slider* s = sfxSlider.get()) s->onValueChanged.AddListener([self](float v) {
        if (OptionCanvas* o = self.get()) o->OnSFXVolumeValueChanged(v);
    });
    if (engine::Slider* s = musicSlider.get()) s->onValueChanged.AddListener([self](float v) {
        if (OptionCanvas* o = self.get()) o->OnMusicVolumeValueChanged(v);
    });
    currentFullScreen = engine::Display::fullScreen();
}

// A missing key reads as full volume. A stored 1.4 comes back as 1 with a warning; Prefs itself is
// not corrected here.
float OptionCanvas::StoredVolume(const char* key) {
    const float stored = Prefs::GetFloat(key, 1);
    const float clamped = std::clamp(stored, 0.0f, 1.0f);
    if (clamped != stored) engine::Log::Warning(std::string("Stored ") + key + " " + std::to_string(stored) + " is outside 0 to 1");
    return clamped;
}

// Position 0 means on, so a missing key reads as on. A stored 3 gives 1, the off entry, with a
// warning.
int OptionCanvas::StoredSwitch(const char* key) {
    const int stored = Prefs::GetInt(key, 0);
    if (stored != 0 && stored != 1) engine::Log::Warning(std::string("Stored ") + key + " " + std::to_string(stored) + " counts as off");
    return stored == 0 ? 0 : 1;
}

void OptionCanvas::OnEnable() {
    if (engine::GameObject* pad = showPadControlsButton.get()) pad->SetActive(false);

    if (Chooser* c = languageChooser.get()) {
        // The screen can open many times, so the old entries go first; otherwise each opening
        // would append the list again.
        c->values.clear();
        for (int number : LocaleManager::AvailableLanguages) c->values.push_back(Languages::Name(number));
        int position = Languages::PositionOf(LocaleManager::currentLocale());
        // A language outside the list has no position. The first entry stands in, so SetValue is
        // not handed a negative index; the locale itself is not changed on this line.
        if (position < 0) {
            engine::Log::Warning("Language " + std::to_string(LocaleManager::currentLocale()) +
                                 " is not among the choices, showing English");
            position = 0;
        }
        c->SetValue(position);
    }

    if (Chooser* c = resolutionChooser.get()) {
        c->values.clear();
        const engine::Resolution now = engine::Display::currentResolution();
        ResolutionManager* manager = ResolutionManager::resolutionManager();
        const std::vector<engine::Resolution>& modes = manager ? manager->availableResolutions : engine::Display::resolutions();
        for (const engine::Resolution& r : modes) {
            std::string text = OptionsSizeText(r.width, r.height);
            // Modes that share a width and height give the same text, and only the first becomes
            // an entry. Positions therefore count distinct sizes and do not match indexes into
            // modes.
            if (std::find(c->values.begin(), c->values.end(), text) != c->values.end()) continue;
            c->values.push_back(text);
            // The entry was pushed just above, so size minus one is its position: the third
            // distinct size gets 2.
            if (r.width == now.width && r.height == now.height) c->SetValue(static_cast<int>(c->values.size()) - 1);
        }
    }

    if (Chooser* c = fullScreenChooser.get()) c->SetValue(engine::Display::fullScreen() ? 0 : 1);
    if (Chooser* c = subtitlesChooser.get()) c->SetValue(StoredSwitch(SHOW_SUBS));
    if (Chooser* c = postProcessChooser.get()) c->SetValue(StoredSwitch(POST_PROCESS));

    // This record is what isInputChanged compares against and what CancelPressed restores, so it
    // is retaken at each opening.
    previousResolution = engine::Display::currentResolution();
    previousFullScreen = engine::Display::fullScreen();
    previousSubs = shouldShowSubs();
    previousPostProcess = shouldApplyPostProcess();
    previousLocaleName = LocaleManager::currentLocale();

    // The sliders are set without their handlers: opening the screen clicks nothing.
    const float sfx = StoredVolume(SFX_RTPC_NAME);
    const float music = StoredVolume(MUSIC_RTPC_NAME);
    if (engine::Slider* s = sfxSlider.get()) s->SetValueWithoutNotify(sfx);
    if (engine::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(music);
    engine::SoundEngine::SetRTPCValue(SFX_RTPC_NAME, sfx);
    engine::SoundEngine::SetRTPCValue(MUSIC_RTPC_NAME, music);
    // The same clamped numbers go to the sliders and the record, so a stored value that was out of
    // range does not by itself count as a change by the player.
    previousSFXValue = sfx;
    previousMusicValue = music;
    // Click distances are measured from the opening volume until the first click moves this mark.
    sfxValueClick = sfx;
}

void OptionCanvas::Update() {
    if (Util::IsBackClicked() && !TavlinGame::isShowingCutscene()) BackToMenu();
}

// Movies have no slider of their own and follow the louder of the two: effects at 0.3 and music at
// 0.8 give 0.8.
void OptionCanvas::SetMoviesVolume(float sfx, float music) {
    engine::SoundEngine::SetRTPCValue(MOVIES_RTPC_NAME, std::max(sfx, music));
}

void OptionCanvas::OnSFXVolumeValueChanged(float value) {
    engine::SoundEngine::SetRTPCValue(SFX_RTPC_NAME, value);
    // The other volume is read from its slider; if that slider is absent, the new value stands for
    // both.
    SetMoviesVolume(value, musicSlider ? musicSlider->value() : value);
    Prefs::SetFloat(SFX_RTPC_NAME, value);
    // The step is 1/12, about 0.083. After a click at 0.5, moving to 0.55 is silent and 0.59
    // clicks. The two ends click however short the move was, so reaching them is heard.
    if (value == 1 || value == 0 || std::abs(value - sfxValueClick) > kSfxClickStep) {
        MusicEmiter::ClickForwardStatic();
        sfxValueClick = value;
    }
}

void OptionCanvas::OnMusicVolumeValueChanged(float value) {
    engine::SoundEngine::SetRTPCValue(MUSIC_RTPC_NAME, value);
    SetMoviesVolume(sfxSlider ? sfxSlider->value() : value, value);
    Prefs::SetFloat(MUSIC_RTPC_NAME, value);
}

void OptionCanvas::RefreshTexts() {
    std::vector<TavlinUIText*> texts;
    gameObject()->GetComponentsInChildren(texts, true);
    for (TavlinUIText* t : texts) t->RefreshText();
    if (IntersceneMovie* movie = IntersceneMovie::instance()) movie->SetFontToCurrentLanguage();
}

// The index must be a position in AvailableLanguages, the order in which OnEnable filled the
// chooser. The locale changes before the refresh, so that the texts and the movie font are redone
// for the new language.
void OptionCanvas::OnLanguageValueChanged(int index) {
    if (LocaleManager* manager = LocaleManager::localeManager())
        manager->ChangeLocale(LocaleManager::AvailableLanguages[static_cast<size_t>(index)]);
    RefreshTexts();
}

void OptionCanvas::OnResolutionValueChanged(int index) {
    Chooser* c = resolutionChooser.get();
    if (!c || index < 0 || index >= static_cast<int>(c->values.size())) return;
    const std::string& text = c->values[static_cast<size_t>(index)];
    const size_t x = text.find('x');
    int width = 0, height = 0;
    // The search result is tested first because the pointers below are built from x. For 1920x1080
    // x is 4: the first call reads the four digits before it, the second starts at 5.
    if (x == std::string::npos ||
        std::from_chars(text.data(), text.data() + x, width).ec != std::errc() ||
        std::from_chars(text.data() + x + 1, text.data() + text.size(), height).ec != std::errc()) {
        engine::Log::Error("Resolution " + text + " is not a width x height");
        return;
    }
    // The mode comes from currentFullScreen, so choosing a size keeps the mode last picked on this
    // screen.
    OptionsApplyResolution(width, height, currentFullScreen);
}

// Position 0 is full screen, matching what OnEnable sets. The size is passed on unchanged because
// one call sets both.
void OptionCanvas::OnFullScreenValueChanged(int index) {
    currentFullScreen = index == 0;
    const engine::Resolution now = engine::Display::currentResolution();
    OptionsApplyResolution(now.width, now.height, currentFullScreen);
}

void OptionCanvas::OnShowSubtitlesValueChanged(int index) { Prefs::SetInt(SHOW_SUBS, index); }
void OptionCanvas::OnPostProcessValueChanged(int index) { Prefs::SetInt(POST_PROCESS, index); }

// An absent slider counts as unchanged. The size is asked of the display and the switches of
// PlayerOptions, so it is the state in force that is compared and not the chooser positions.
bool OptionCanvas::isInputChanged() const {
    const engine::Resolution now = engine::Display::currentResolution();
    return (musicSlider && musicSlider->value() != previousMusicValue) ||
           (sfxSlider && sfxSlider->value() != previousSFXValue) || currentFullScreen != previousFullScreen ||
           shouldShowSubs() != previousSubs || shouldApplyPostProcess() != previousPostProcess ||
           now.width != previousResolution.width || now.height != previousResolution.height ||
           LocaleManager::currentLocale() != previousLocaleName;
}

bool OptionCanvas::promptOpen() const { return keepSettingsObject && keepSettingsObject->activeSelf(); }

void OptionCanvas::ClosePrompt() {
    if (engine::GameObject* prompt = keepSettingsObject.get()) prompt->SetActive(false);
}

void OptionCanvas::AskOrRun(std::function<void()> action) {
    if (!isInputChanged()) {
        action();
        return;
    }
    engine::EventSystem* events = engine::EventSystem::current();
    // Taken before the yes button gets the selection, so that BackToMenu can return it when the
    // prompt is dismissed.
    previousSelectable = events ? events->currentSelectedGameObject() : nullptr;
    if (engine::GameObject* prompt = keepSettingsObject.get()) prompt->SetActive(true);
    if (engine::Button* yes = keepSettingsYesButton.get()) {
        OptionsSelect(yes->gameObject());
        yes->Select();
    }
    onPromptDealtWith = std::move(action);
}

// With the prompt open, going back only dismisses it: the player stays on the screen, the changes
// stay in force and the selection returns to where it was.
void OptionCanvas::BackToMenu() {
    if (promptOpen()) {
        ClosePrompt();
        OptionsSelect(previousSelectable.get());
        return;
    }
    engine::Ref<OptionCanvas> self(this);
    AskOrRun([self] {
        MusicEmiter::ClickBackStatic();
        if (OptionCanvas* o = self.get()) o->Back();
    });
}

void OptionCanvas::AskThenShowControls(bool pad) {
    engine::Ref<OptionCanvas> self(this);
    AskOrRun([self, pad] {
        OptionCanvas* o = self.get();
        if (!o) return;
        // ApplyPressed does not close the prompt itself, so an action given to AskOrRun has to.
        // When nothing changed the prompt was never opened and this has no effect.
        o->ClosePrompt();
        // Set before ShowControls so that the controls screen opens with the flag already in
        // place.
        if (ControlsCanvas* controls = o->controlsCanvas.get()) controls->forceShowingPadInput = pad;
        if (UnloadableDebugCanvas* menu = o->GetComponentInParent<UnloadableDebugCanvas>()) menu->ShowControls();
    });
}

void OptionCanvas::ApplyPressed() {
    // The action is moved to a local before it runs, so it does not execute out of a member that a
    // new AskOrRun could overwrite. With no action pending nothing happens.
    if (auto action = std::move(onPromptDealtWith)) action();
}

// Everything is restored before the pending action runs, since Back flushes Prefs and must write
// the old values, not the rejected ones.
void OptionCanvas::CancelPressed() {
    if (LocaleManager* manager = LocaleManager::localeManager()) manager->ChangeLocale(previousLocaleName);
    engine::SoundEngine::SetRTPCValue(SFX_RTPC_NAME, previousSFXValue);
    engine::SoundEngine::SetRTPCValue(MUSIC_RTPC_NAME, previousMusicValue);
    SetMoviesVolume(previousSFXValue, previousMusicValue);
    Prefs::SetFloat(SFX_RTPC_NAME, previousSFXValue);
    Prefs::SetFloat(MUSIC_RTPC_NAME, previousMusicValue);
    // The handlers are bypassed because their work is done above, and the effects handler could
    // click.
    if (engine::Slider* s = sfxSlider.get()) s->SetValueWithoutNotify(previousSFXValue);
    if (engine::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(previousMusicValue);
    OptionsApplyResolution(previousResolution.width, previousResolution.height, previousFullScreen);
    currentFullScreen = previousFullScreen;
    // These keys hold chooser positions, so a setting that was on goes back as 0 and not as 1.
    Prefs::SetInt(SHOW_SUBS, previousSubs ? 0 : 1);
    Prefs::SetInt(POST_PROCESS, previousPostProcess ? 0 : 1);
    if (IntersceneMovie* movie = IntersceneMovie::instance()) movie->SetFontToCurrentLanguage();
    ApplyPressed();
}

void OptionCanvas::Back() {
    ClosePrompt();
    // The handlers for volumes and switches only set their keys; this is where this screen flushes
    // them.
    Prefs::Save();
    engine::Log::Info("Options screen left for the main screen");
    if (UnloadableDebugCanvas* menu = GetComponentInParent<UnloadableDebugCanvas>()) menu->ShowMainScreen();
}

}  // namespace tavlin
