/*
 * Runs the stage actions that put something in front of the player or take it away again. Control
 * enters through PerformedAction; the short actions finish there, the picture slides and the end
 * of the game go on in routines, and the full-screen picture goes on in Update. Tutorial pictures
 * share one static flag and image, so one action can slide out what another slid in. The
 * full-screen picture stops time and must give it back, through Close or OnDisable. The movie
 * takes the touch controls and returns them in its end callback.
 */
#include "game/actions/screen_actions.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/safe_join.h"
#include "game/actions/screen_transition.h"
#include "game/audio/music_emiter.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/stage/interscene_movie.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"
#include "game/hud/active_player_indicator.h"
#include "game/hud/chat_bubbles_component.h"
#include "game/hud/full_screen_image_canvas.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/hud/tutorial_text.h"

namespace tavlin {

// The tutorial picture -------------------------------------------------------------------------

void GA_Change_Tutorial_Sprite::PerformedAction() { StartRoutine(turnOn ? SlideIn() : SlideOut()); }

// Width of the picture on the canvas: pixels over pixelsPerUnit, times 100, times the image's x
// scale, so 256 pixels at 100 per unit and scale 0.5 give 128. Without a sprite it is 0. The
// caller must have checked target, which is read here untested.
float GA_Change_Tutorial_Sprite::SlideWidth() const {
    const float width = sprite ? sprite->rect.width / sprite->pixelsPerUnit : 0;
    return width * 100 * target->transform()->localScale().x;
}

void GA_Change_Tutorial_Sprite::PlaceAt(float x) {
    engine::Transform* t = target->transform();
    t->SetAnchoredPosition({x, t->anchoredPosition().y});
}

engine::Routine GA_Change_Tutorial_Sprite::SlideIn() {
    // A picture whose image went with its stage no longer shows.
    if (on && !onImage) on = false;
    // A second picture is refused quietly while one shows; only a missing image is logged.
    if (on || !target) {
        if (!target) engine::Log::Warning("GA_Change_Tutorial_Sprite " + gameObject()->name() + " has no image");
        co_await engine::WaitForNextFrame{};
        co_return;
    }
    // Claimed before the slide first waits, so another action started meanwhile is refused.
    on = true;
    onImage = target.get();
    target->sprite = sprite;
    if (sprite)
        target->transform()->SetSizeDelta({sprite->rect.width / sprite->pixelsPerUnit * 100,
                                           sprite->rect.height / sprite->pixelsPerUnit * 100});
    const float w = SlideWidth();
    PlaceAt(-w);
    // x runs from -w towards half a width: with w 200 it is -200 at t 0, -50 at half the time and
    // close to 100 at the end. The division is reached only with a positive fadeInTime.
    for (float t = 0; t < fadeInTime; t += engine::Time::deltaTime()) {
        // The image can go with its stage between two frames.
        if (!target) co_return;
        PlaceAt(1.5f * w * t / fadeInTime - w);
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForNextFrame{};
}

engine::Routine GA_Change_Tutorial_Sprite::SlideOut() {
    if (on && !onImage) on = false;
    if (!on || !target) {
        co_await engine::WaitForNextFrame{};
        co_return;
    }
    // Released before the slide, so a new picture may start while this one is still leaving.
    on = false;
    onImage = nullptr;
    // The width comes from this action's own sprite, which is not put on the image here. It has to
    // match the picture that slid in for the way out to start where the way in ended.
    const float w = SlideWidth();
    // The way in run backwards: with w 200 the first place is 100 and the last is just right of
    // -200.
    for (float t = fadeOutTime; t > 0; t -= engine::Time::deltaTime()) {
        if (!target) co_return;
        PlaceAt(1.5f * w * t / fadeOutTime - w);
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForNextFrame{};
}

// The caption and the key prompt ---------------------------------------------------------------

void GA_Change_Tutorial_Text::PerformedAction() {
    InputManager* input = TavlinGame::instance() ? TavlinGame::instance()->inputManager() : nullptr;
    const bool mobile = input && input->isUsingMobile;
    // Tested before the caption, so a mobile-only action without one stays silent elsewhere. With
    // no game or input manager the device counts as not mobile.
    if (isOnlyForMobile && !mobile) return;
    if (!target) {
        engine::Log::Warning("GA_Change_Tutorial_Text " + gameObject()->name() + " has no caption");
        return;
    }
    if (turnOn)
        target->TurnOn(fadeInTime, text);
    else
        target->TurnOff(fadeOutTime, text);
}

void GA_Show_Button::PerformedAction() {
    if (!enable) {
        // The pooled prompt may have been handed to another asker since: only still ours is ended.
        if (SpriteCanvasTarget* prompt = shown.get(); prompt && !prompt->done) prompt->Reset();
        shown = nullptr;
        return;
    }
    // A game key replaces the sprite from the stage data, and the replacement stays in the field.
    // Without a picker the given sprite is used.
    if (gameKeyEnum != GameKeySprites::None)
        if (SpriteCanvasPicker* picker = SpriteCanvasPicker::spriteCanvasPicker()) sprite = picker->GetSprite(gameKeyEnum);
    SpriteCanvasEnabler* prompts = SpriteCanvasEnabler::instance();
    if (!prompts) {
        engine::Log::Warning("GA_Show_Button " + gameObject()->name() + ": there are no key prompts in the scene");
        return;
    }
    SpriteCanvasEnablerParameters request;
    request.scale = imageScale;
    request.toFollow = toFollow.get();
    request.offset = offset;
    SpriteCanvasTarget* prompt = prompts->StartSprite(sprite, gameKeyEnum, request);
    // Kept so that a later run with enable off can end this very prompt. It may be null, hence the
    // test before the timer is set.
    shown = prompt;
    if (prompt && useTimer) prompt->SetTimer(maxTime);
    engine::Log::Info("GA_Show_Button " + gameObject()->name() + " shows a prompt over " +
                      (toFollow ? toFollow->gameObject()->name() : std::string("nothing")));
}

// The full-screen picture ----------------------------------------------------------------------

void GA_Show_Fullscreen_Image::PerformedAction() {
    TavlinGame::StopGame(true, false);
    // Stays set through the countdown, when showing is already false, so OnDisable can tell that
    // time is still stopped for this picture.
    open_ = true;
    if (fullScreenImageObject) {
        fullScreenImageObject->SetImage(image);
        fullScreenImageObject->gameObject()->SetActive(true);
    }
    showing = true;
    timer = 0;
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(true, false);
}

// Works in two phases: wait for the key while showing, then count down. The Update that sees the
// press falls through and takes the first step itself.
void GA_Show_Fullscreen_Image::Update() {
    if (showing) {
        if (TavlinGame::gameplayPaused() || !GameInputEvent::current().specialActionDown()) return;
        timer = 0.5f;
        showing = false;
    }
    if (timer <= 0) return;
    // A fixed step per Update, not the frame's time. Rounding leaves a tiny rest above zero after
    // the fifth step, so the sixth one closes.
    timer -= 0.1f;
    if (timer <= 0) Close();
}

void GA_Show_Fullscreen_Image::Close() {
    // The key press that closed the picture must start nothing in the child's state.
    if (CharacterControler* child = objectUsing ? objectUsing->GetComponent<CharacterControler>() : nullptr)
        if (child->stateMachine)
            child->stateMachine->SwitchState(std::make_shared<State_WaitAndExecute>(0.2f, child->currentState()));
    // Cleared before the picture is switched off, so an OnDisable that follows finds nothing left
    // to undo.
    open_ = false;
    TavlinGame::StopGame(false, false);
    if (fullScreenImageObject) fullScreenImageObject->gameObject()->SetActive(false);
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(false, false);
    engine::Log::Info("GA_Show_Fullscreen_Image " + gameObject()->name() + " closed its picture");
}

void GA_Show_Fullscreen_Image::OnDisable() {
    GameplayAction::OnDisable();
    // Time may be stopped for another reason, so it is restarted only if this picture stopped it.
    // The rest undoes what Close undoes, but leaves the child's state alone.
    if (!open_) return;
    showing = false;
    timer = 0;
    open_ = false;
    TavlinGame::StopGame(false, false);
    if (fullScreenImageObject) fullScreenImageObject->gameObject()->SetActive(false);
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(false, false);
}

// The marker and the bubbles -------------------------------------------------------------------

void GA_Show_Hand::PerformedAction() {
    ActivePlayerIndicator* marker = ActivePlayerIndicator::activePlayerIndicator();
    if (!marker) return;
    // Any value but girl selects the boy.
    marker->SelectPerson(showFor == CharacterType::girl ? CharacterControler::girl.get()
                                                        : CharacterControler::boy.get());
}

void GA_UseChatBubbles::PerformedAction() {
    // The match is stored in chatBubble. If several fit, the last one found wins; if none fits,
    // the earlier value is kept.
    if (useTheObjectThatTriggered && objectUsing)
        for (ChatBubblesComponent* bubbles : engine::FindObjectsOfType<ChatBubblesComponent>())
            if (bubbles->target.get() == objectUsing->transform()) chatBubble = bubbles;
    if (!chatBubble) {
        engine::Log::Warning("GA_UseChatBubbles " + gameObject()->name() + " has no chat bubbles to play");
        return;
    }
    chatBubble->Stop();
    chatBubble->Play(data.get());
}

// The movie and the end of the game ------------------------------------------------------------

void GA_UseIntersceneMovie::Awake() {
    GameplayAction::Awake();
    // Exactly one of the two: both keep Play, neither means Stop.
    if (Play) Stop = false;
    else Stop = true;
}

bool GA_UseIntersceneMovie::AcceptableName(const std::string& name) {
    return name.empty() || engine::IsPlainFileName(name);
}

void GA_UseIntersceneMovie::PerformedAction() {
    IntersceneMovie* movie = IntersceneMovie::instance();
    if (Stop) {
        if (movie) movie->Stop();
        return;
    }
    // The three names are checked before anything is played, so a bad subtitle name stops the
    // whole movie.
    for (const std::string* name : {&movieName, &subtiles, &bankName})
        if (!AcceptableName(*name)) {
            engine::Log::Error("GA_UseIntersceneMovie " + gameObject()->name() + " refuses the name \"" + *name +
                               "\": only plain file names are played");
            return;
        }
    if (!movie) {
        engine::Log::Warning("GA_UseIntersceneMovie " + gameObject()->name() + ": there is no movie player");
        return;
    }
    IntroData data;
    data.introName = movieName;
    data.subtilesName = subtiles;
    data.wwiseBank = bankName;
    data.wwiseEvent = eventName;
    // The touch controls come back at the end whether or not anything runs then.
    engine::Ref<GameplayAction> after = onAnimationEnd;
    // The callback holds a copy of the reference and not this action, which may be gone when the
    // movie ends. The follow-up gets the child controlled at that moment, not the one that started
    // the movie.
    movie->Play(data, [after] {
        if (MobileInput* touch = MobileInput::Instance()) touch->SetPauseGameStatus(false);
        if (GameplayAction* a = after.get()) {
            CharacterControler* child = CharacterControler::currentlyControlling();
            a->Action(child ? child->gameObject() : nullptr);
        }
    });
    if (MobileInput* touch = MobileInput::Instance()) touch->SetPauseGameStatus(true);
}

void GA_EndGameCredits::PerformedAction() { StartRoutine(ToCredits()); }

engine::Routine GA_EndGameCredits::ToCredits() {
    co_await engine::WaitForNextFrame{};
    if (useFade) {
        if (auto* fx = ScreenTransitionFor(Pelvorn::currentCamera.get(), *this, "GA_EndGameCredits")) {
            fx->DurationExit = 1;
            fx->TransitionExit();
        }
        // Counted on frames that follow a ready frame.
        float counted = 0;
        // Waits out the one second set as DurationExit, about 60 counted frames at 60 a second.
        // The wait is kept even when no transition was found.
        while (counted < 1) {
            const bool ready = TavlinGame::gameplayReady();
            co_await engine::WaitForNextFrame{};
            if (ready) counted += engine::Time::deltaTime();
        }
    }
    engine::Log::Info("GA_EndGameCredits " + gameObject()->name() + " ends the game");
    if (StageLoader* loader = StageLoader::instance()) {
        loader->maxLevelIdx += 1;
        loader->LoadStageAtCheck(0, 0, false);
    }
    // The routine does not wait between the load request and these lines, so the credits mark and
    // the menu music are set in the same step.
    if (TavlinGame* root = TavlinGame::instance()) root->nextMenuIsCredits = true;
    MusicEmiter::SetMainMenuMusic();
}

}  // namespace tavlin
