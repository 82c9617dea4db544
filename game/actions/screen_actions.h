#pragma once
// Actions that talk to the player: the sliding tutorial picture and caption, a key prompt over a
// scene object, the full-screen picture closed with the special-action key, the marker over the
// active child, chat bubbles, the interscene movie and the end of the game.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "game/characters/character_type.h"
#include "game/input/game_key_sprites.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/input/sprite_set.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class ChatBubbleData;
class ChatBubblesComponent;
class FullScreenImageCanvas;
class TutorialText;

// A scene marker with nothing to do.
class GA_Show_Prompt : public engine::Behaviour {};

// Slides one tutorial picture in from the left edge, or out again; one shows at a time.
class GA_Change_Tutorial_Sprite : public GameplayAction {
public:
    static inline bool on = false;  // a tutorial picture shows
    static inline engine::Ref<engine::Image> onImage;  // where; gone with its stage, and `on` with it
    engine::Ref<engine::Image> target;
    SpritePtr sprite;
    bool turnOn = false;
    float fadeInTime = 0, fadeOutTime = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("sprite", sprite);
        v("turnOn", turnOn);
        v("fadeInTime", fadeInTime);
        v("fadeOutTime", fadeOutTime);
    }
    void PerformedAction() override;

private:
    engine::Routine SlideIn();
    engine::Routine SlideOut();
    float SlideWidth() const;
    void PlaceAt(float x);
};

class GA_Change_Tutorial_Text : public GameplayAction {
public:
    engine::Ref<TutorialText> target;
    std::string text;
    bool turnOn = false;
    float fadeInTime = 0, fadeOutTime = 0;
    bool isOnlyForMobile = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("text", text);
        v("turnOn", turnOn);
        v("fadeInTime", fadeInTime);
        v("fadeOutTime", fadeOutTime);
        v("isOnlyForMobile", isOnlyForMobile);
    }
    void PerformedAction() override;
};

class GA_Show_Button : public GameplayAction {
public:
    bool enable = false;
    engine::Vector3 imageScale{1, 1, 1};
    SpritePtr sprite;
    bool useTimer = false;
    engine::Ref<engine::Transform> toFollow;
    engine::Vector3 offset;
    float maxTime = 0;
    GameKeySprites gameKeyEnum = GameKeySprites::None;
    PromptHandle shown;  // the prompt it showed, while still its own

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("enable", enable);
        v("imageScale", imageScale);
        v("sprite", sprite);
        v("useTimer", useTimer);
        v("toFollow", toFollow);
        v("offset", offset);
        v("maxTime", maxTime);
        v("gameKeyEnum", gameKeyEnum);
    }
    void PerformedAction() override;
};

// Stops time and shows a picture until the special-action key; the picture closes on the sixth
// 0.1 step down from 0.5 after the press.
class GA_Show_Fullscreen_Image : public GameplayAction {
public:
    engine::Ref<FullScreenImageCanvas> fullScreenImageObject;
    SpritePtr image;
    bool showing = false;
    float timer = 0;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("fullScreenImageObject", fullScreenImageObject);
        v("image", image);
    }
    void PerformedAction() override;
    void Update() override;
    // Switched off while the picture shows (a checkpoint, a stage unload): time must not stay stopped.
    void OnDisable() override;

private:
    void Close();
    bool open_ = false;  // time is stopped for this picture
};

class GA_Show_Hand : public GameplayAction {
public:
    CharacterType showFor = CharacterType::boy;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("showFor", showFor);
    }
    void PerformedAction() override;
};

class GA_UseChatBubbles : public GameplayAction {
public:
    engine::Ref<ChatBubbleData> data;
    engine::Ref<ChatBubblesComponent> chatBubble;
    bool useTheObjectThatTriggered = false;  // the bubbles whose target is the caller

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("data", data);
        v("chatBubble", chatBubble);
        v("useTheObjectThatTriggered", useTheObjectThatTriggered);
    }
    void PerformedAction() override;
};

class GA_UseIntersceneMovie : public GameplayAction {
public:
    bool Play = true;
    bool Stop = false;
    engine::Ref<GameplayAction> onAnimationEnd;
    std::string movieName;
    std::string subtiles;
    std::string bankName;
    std::string eventName;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("Play", Play);
        v("Stop", Stop);
        v("onAnimationEnd", onAnimationEnd);
        v("movieName", movieName);
        v("subtiles", subtiles);
        v("bankName", bankName);
        v("eventName", eventName);
    }
    void Awake() override;
    void PerformedAction() override;

    // Movie, subtitle and bank names come from stage data: plain file names only (empty: none).
    static bool AcceptableName(const std::string& name);
};

class GA_EndGameCredits : public GameplayAction {
public:
    bool useFade = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("useFade", useFade);
    }
    void PerformedAction() override;

private:
    engine::Routine ToCredits();
};

}  // namespace tavlin
