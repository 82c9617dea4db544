/*
 * Plays a full-screen movie and hands control back through a callback. Play loads the bank and
 * subtitles and asks the video player to prepare; the player's event then leads to Prepared, which
 * starts picture and narration. Update turns a long hold into a skip, and the player's loop point
 * leads to VideoEnded; both end in Stop, whose routine takes the parts down over several frames
 * and calls the callback last. isPlaying gates Update and the focus handling.
 */
#include "game/stage/interscene_movie.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/safe_join.h"
#include "engine/sound/sound_engine.h"
#include "engine/ui/text.h"
#include "game/tavlin_game.h"
#include "game/input/game_input_event.h"
#include "game/stage/stage_loader.h"
#include "game/text/locale_manager.h"
#include "game/core/player_options.h"

namespace tavlin {

using engine::Log;

namespace {
// The stop's trace names the callback: the readable type of what it holds, "Null" for none.
std::string MovieCallbackName(const std::function<void()>& callback) {
    if (!callback) return "Null";
    const char* mangled = callback.target_type().name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. When it fails,
    // the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
}  // namespace

const char* IntersceneMovie::GetSubFolder(int language) {
    switch (language) {
        case 6: case 40: case 41: return "zh";
        case 7: return "cz";
        case 14: return "fr";
        case 15: return "de";
        case 17: return "heb";
        case 18: return "hu";
        case 21: return "it";
        case 22: return "ja";
        case 23: return "ko";
        case 27: return "pol_PL";
        case 28: return "pt_BR";
        case 29: return "ro";
        case 30: return "ru";
        case 34: return "es";
        case 37: return "tr";
        // Languages without a case of their own use the English subtitles.
        default: return "en_GB";
    }
}

void IntersceneMovie::Awake() {
    // The first instance stays. A later one returns before touching instance_, so the static
    // reference keeps pointing at the survivor.
    if (instance_ && instance_.get() != this) {
        // The whole movie canvas goes, not just this component.
        engine::Transform* parent = transform()->parent();
        engine::Destroy(parent ? parent->gameObject() : gameObject());
        return;
    }
    instance_ = this;
    targetVideo = GetComponent<engine::RawImage>();
    // The surface stays off until ShowVideoAtEndOfFrame turns it on for a prepared movie.
    if (engine::RawImage* surface = targetVideo.get()) surface->SetEnabled(false);
}

void IntersceneMovie::Start() {
    if (engine::VideoPlayer* player = mPlayer.get()) {
        player->SetLooping(false);
        // The handler keeps a Ref and resolves it when the event fires, so it does nothing once
        // the movie object is gone.
        engine::Ref<IntersceneMovie> self(this);
        endToken_ = player->loopPointReached.Subscribe([self](engine::VideoPlayer*) {
            if (IntersceneMovie* m = self.get()) m->VideoEnded();
        });
    }
    // A canvas set beforehand wins; the parent's is looked up just for an unset field.
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    if (engine::Canvas* c = canvas.get()) c->SetEnabled(false);
    if (engine::GameObject* caption = skipText.get()) caption->SetActive(false);
    SetFontToCurrentLanguage();
}

void IntersceneMovie::OnDestroy() {
    if (engine::VideoPlayer* player = mPlayer.get()) {
        player->loopPointReached.Unsubscribe(endToken_);
        player->prepareCompleted.Unsubscribe(preparedToken_);
    }
}

void IntersceneMovie::SetFontToCurrentLanguage() {
    if (SubtitlesUGUI* s = subs.get()) s->SetFontToLocale();
}

void IntersceneMovie::Play(const IntroData& data, std::function<void()> onStopped) {
    // Movie names come from stage data, which may be downloaded: joined like the subtitles. A
    // refused name plays nothing and ends at once, so nobody waits on it.
    const std::string movies = engine::Application::streamingAssetsPath() + "/Movies";
    // An entry without a movie plays nothing and holds nobody up.
    if (data.introName.empty()) {
        Log::Info("No movie in this intro entry");
        if (onStopped) onStopped();
        return;
    }
    if (!engine::SafeJoin(movies, data.introName)) {
        if (onStopped) onStopped();
        return;
    }
    if (engine::GameObject* caption = skipText.get()) caption->SetActive(false);
    // A focus loss during an earlier movie must not silence this one's narration.
    wasOnPause = false;
    // Kept for Prepared, which posts it once the video is ready. The bank is loaded now so that
    // the event has its sounds by then.
    narrator = data.wwiseEvent;
    if (!data.wwiseBank.empty()) engine::SoundEngine::LoadBank(data.wwiseBank, true);
    // Stored even when empty, so that VideoEnded does not unload an earlier movie's bank after a
    // movie that has none.
    lastBank = data.wwiseBank;
    if (SubtitlesUGUI* s = subs.get()) s->ClearText();
    if (!data.subtilesName.empty() && PlayerOptions::shouldShowSubs()) LoadSubtitles(data);
    if (engine::Canvas* c = canvas.get(); c && !c->enabled()) c->SetEnabled(true);

    std::string name = data.introName;
    // The test looks at the end of the name, but the loop replaces each "m4v" in it:
    // "m4v_intro.m4v" becomes "mp4_intro.mp4". The search resumes three characters on, just behind
    // the replacement.
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "m4v") == 0)
        for (size_t at = name.find("m4v"); at != std::string::npos; at = name.find("m4v", at + 3)) name.replace(at, 3, "mp4");
    if (engine::VideoPlayer* player = mPlayer.get()) {
        player->SetUrl(movies + "/" + name);
        player->Prepare();
        Log::Error("Prepare");
        // The player is reused from movie to movie, so the previous handler is removed before a
        // new one is added; otherwise Prepared would run once for each leftover subscription.
        player->prepareCompleted.Unsubscribe(preparedToken_);
        engine::Ref<IntersceneMovie> self(this);
        preparedToken_ = player->prepareCompleted.Subscribe([self](engine::VideoPlayer*) {
            if (IntersceneMovie* m = self.get()) m->Prepared();
        });
    }
    isPlaying = true;
    *callback = std::move(onStopped);
    // The flag goes up here, before the video is ready, so whoever waits on it also waits through
    // the preparation. StopWithDelay takes it down.
    TavlinGame::SetCutscene(true);
}

// Subtitles are optional: a refused path, an unreadable file or an exception ends this method, and
// Play carries on without them.
void IntersceneMovie::LoadSubtitles(const IntroData& data) {
    try {
        // Language 14 with the name "intro" gives "Subtitles/fr/intro.srt".
        std::string relative = std::string("Subtitles/") + GetSubFolder(LocaleManager::currentLocale()) + "/" +
                               data.subtilesName + ".srt";
        auto path = engine::SafeJoinPath(engine::Application::streamingAssetsPath(), relative);
        if (!path) return;
        std::string text = StageLoader::LoadFromStreamingAssets(*path, true);
        if (text.empty()) {
            Log::Exception("Subtitles " + relative + " could not be read");
            return;
        }
        if (SubtitlesUGUI* s = subs.get()) s->SetSubtitles(text);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
}

// Runs when the player reports the video ready. The skip state is reset first, so hold time
// gathered during an earlier movie does not count towards skipping this one.
void IntersceneMovie::Prepared() {
    skipVisible = false;
    skipVisibleEnd = false;
    skipVisibleWithoutPressed = 0;
    skipPressedTime = 0;
    if (engine::VideoPlayer* player = mPlayer.get()) player->Play();
    Log::Error("Play");
    if (!narrator.empty()) {
        if (wasOnPause) wasOnPause = false;
        else engine::SoundEngine::PostEvent(narrator, gameObject());
    }
    StartRoutine(ShowVideoAtEndOfFrame());
}

engine::Routine IntersceneMovie::ShowVideoAtEndOfFrame() {
    // Waits out the frame in which Play was called before the surface is shown.
    co_await engine::WaitForEndOfFrame{};
    if (engine::RawImage* surface = targetVideo.get()) surface->SetEnabled(true);
}

// The skip has three phases. Nothing shows until a key goes down; then skipVisible is set and
// holding fills the bar; after release skipVisibleEnd is set, the bar drains and the caption
// finally hides.
void IntersceneMovie::Update() {
    if (!isPlaying) return;
    float dt = engine::Time::deltaTime();
    bool hold = GameInputEvent::current().holdTouchHold();
    // The first press brings up the caption and returns, so that frame adds no hold time. While
    // the bar is still draining the caption is already up, so it is not faded in again, and
    // filling resumes from what is left.
    if (!skipVisible && engine::Input::anyKeyDown()) {
        if (!skipVisibleEnd) ShowSkipText();
        skipVisible = true;
        skipVisibleEnd = false;
        skipVisibleWithoutPressed = 0;
        return;
    }
    if (skipVisible) {
        if (hold) {
            skipPressedTime += dt;
            // With a delay of 2 seconds, 0.5 seconds of holding fills a quarter of the bar.
            UpdateSkipLoading(skipPressedTime / cutsceneSkipDelay);
            if (skipPressedTime >= cutsceneSkipDelay) {
                Stop();
                return;
            }
        }
        // Draining begins once no key at all is down, which is a wider test than the end of the
        // hold.
        if (!engine::Input::anyKey()) {
            skipVisible = false;
            skipVisibleEnd = true;
        }
    }
    // The bar drains as fast as it filled, so 0.8 seconds of holding takes 0.8 seconds to run out.
    // The clamp at 0 is what lets the equality test below succeed.
    if (skipVisibleEnd && !hold) {
        skipPressedTime = std::max(0.f, skipPressedTime - dt);
        UpdateSkipLoading(skipPressedTime / cutsceneSkipDelay);
        if (skipPressedTime == 0) {
            skipVisibleWithoutPressed += dt;
            // The caption stays for half a second more after the bar is empty, leaving time to
            // press again.
            if (skipVisibleWithoutPressed > 0.5f) {
                skipVisibleEnd = false;
                HideSkipText();
            }
        }
    }
}

void IntersceneMovie::Stop() {
    // On the stage loader, so it finishes whatever happens to the movie canvas.
    engine::Behaviour* host = StageLoader::instance();
    // Without a stage loader the movie runs the routine itself.
    engine::StartRoutine(host ? host : this, StopWithDelay());
}

engine::Routine IntersceneMovie::StopWithDelay() {
    // Runs to its end even when the movie goes meanwhile: the cutscene flag is cleared and the
    // callback called whatever happened to the movie canvas. The movie's own parts are done
    // only while it exists.
    engine::Ref<IntersceneMovie> self(this);
    // This routine's own share of the holder keeps the callback reachable across the waits, even
    // if the movie is destroyed meanwhile.
    std::shared_ptr<std::function<void()>> slot = callback;
    Log::Error("Stop");
    if (engine::GameObject* caption = skipText.get()) caption->SetActive(false);
    Log::Error("skipText");
    co_await engine::WaitForEndOfFrame{};

    // The movie may disappear during a wait, so self is resolved again for each step from here on
    // instead of using members directly.
    if (IntersceneMovie* m = self.get())
        if (engine::VideoPlayer* player = m->mPlayer.get()) player->prepareCompleted.Unsubscribe(m->preparedToken_);
    Log::Error("event");
    // Posted even when the movie is gone, then with no object, so the stop event still goes out.
    engine::SoundEngine::PostEvent(STOP_MOVIE_AUDIO, self ? self->gameObject() : nullptr);
    Log::Error("mPlayer");
    if (engine::VideoPlayer* player = self ? self->mPlayer.get() : nullptr) {
        Log::Error(player->isPlaying() ? "True" : "False");
        player->SetDirectAudioVolume(0, 0);
        player->Stop();
    }
    co_await engine::WaitForEndOfFrame{};

    // Cleared three waits before the callback runs, so code that waits on the flag can move on
    // earlier than code that waits for the callback.
    TavlinGame::SetCutscene(false);
    Log::Error("TavlinGame.SetCutscene(false)");
    co_await engine::WaitForEndOfFrame{};

    if (engine::Canvas* c = self ? self->canvas.get() : nullptr) c->SetEnabled(false);
    co_await engine::WaitForEndOfFrame{};

    if (engine::Canvas* c = self ? self->canvas.get() : nullptr) Log::Error(c->name());
    Log::Error("canvas.enabled = false;");
    if (IntersceneMovie* m = self.get()) m->isPlaying = false;
    Log::Error("isPlaying = false;");
    if (SubtitlesUGUI* s = self ? self->subs.get() : nullptr) s->StopSubtitle();
    Log::Error("subs.StopSubtitle();");
    if (engine::RawImage* surface = self ? self->targetVideo.get() : nullptr) surface->SetEnabled(false);
    co_await engine::WaitForEndOfFrame{};

    Log::Error("targetVideo.enabled = false");
    Log::Error(MovieCallbackName(*slot));
    if (*slot) {
        // Cleared before the call: a callback that starts the next movie keeps its own.
        std::function<void()> call = std::move(*slot);
        *slot = nullptr;
        call();
    }
    Log::Error("123");
}

void IntersceneMovie::VideoEnded() {
    Log::Error("Stoped Playing in Interscene");
    // Cleared at once on a natural end, so Update takes no skip input and focus changes do not
    // restart the player while the stop routine runs.
    isPlaying = false;
    if (!lastBank.empty()) engine::SoundEngine::UnloadBank(lastBank);
    Stop();
}

void IntersceneMovie::OnApplicationFocus(bool focused) {
    if (!isPlaying) return;
    engine::VideoPlayer* player = mPlayer.get();
    if (!focused) {
        Log::Error("Pause");
        if (player) player->Pause();
        wasOnPause = true;
    } else {
        if (player) player->Play();
        Log::Error("Unpause");
    }
}

void IntersceneMovie::ShowSkipText() {
    Log::Error("ShowSkipText");
    if (engine::GameObject* caption = skipText.get()) caption->SetActive(true);
    // A fade still running is stopped first, since two of them would write the same colours with
    // different alpha.
    if (fadeRoutine) StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeSkipText());
}

engine::Routine IntersceneMovie::FadeSkipText() {
    float t = 0;
    UpdateSkipLoading(0);
    engine::Text* text = nullptr;
    if (engine::GameObject* caption = skipText.get()) text = caption->GetComponent<engine::Text>();
    // Held as a Ref because the fade spans several frames and the caption may go in between.
    engine::Ref<engine::Text> caption(text);
    while (t < unfadeDuration) {
        float a = t / unfadeDuration;
        if (engine::Text* c = caption.get()) {
            c->color.a = a;
            if (engine::Image* progress = skipProgress.get()) {
                // The bar takes the caption's colour and alpha, so both fade in together.
                progress->color = c->color;
                progress->color.a = a;
            }
        }
        t += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
    // Forgets the finished routine, so the next ShowSkipText has nothing to stop.
    fadeRoutine = {};
}

void IntersceneMovie::HideSkipText() {
    Log::Error("HideSkipText");
    if (engine::GameObject* caption = skipText.get()) caption->SetActive(false);
}

void IntersceneMovie::UpdateSkipLoading(float amount) {
    if (engine::Image* progress = skipProgress.get()) progress->SetFillAmount(amount);
}

}  // namespace tavlin
