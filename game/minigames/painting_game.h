#pragma once
// The painting puzzle: a picture in chunks of cells. A cursor moves from cell to cell and
// paints; only cells of the current chunk may be painted, and painting any other cell, or a
// cell twice, only plays an error. A finished chunk plays its animation and shows the next;
// after the last the whole picture plays "Win". Each start copies the template in front of
// the camera; leaving early plays "GoOut", at whose end the copy is destroyed. An animator
// left out counts as an animation that has already ended.
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/input/game_key_types.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class PaintingGame;

class PaintingPart : public engine::Behaviour {
public:
    engine::Ref<PaintingPart> partUp, partDown, partLeft, partRight;
    std::map<GameKeyTypes, engine::Ref<PaintingPart>> navigation;
    engine::Ref<engine::SpriteRenderer> canvasElementFilled, canvasElementGrey, paletteElementFilled,
        paletteElementGrey, error;
    engine::Ref<engine::SpriteRenderer> outline;
    engine::Ref<engine::Animator> animator;
    bool shouldBePainted = false;
    bool isPaintedCorrectly = false;
    engine::Ref<PaintingGame> game;
    engine::Event<PaintingPart*> PaintedCorrectly;
    engine::Event<PaintingPart*> PaintedIncorrectly;

    template <class V> void Fields(V& v) {
        v("partUp", partUp);
        v("partDown", partDown);
        v("partLeft", partLeft);
        v("partRight", partRight);
        v("canvasElementFilled", canvasElementFilled);
        v("canvasElementGrey", canvasElementGrey);
        v("paletteElementFilled", paletteElementFilled);
        v("paletteElementGrey", paletteElementGrey);
        v("error", error);
        v("outline", outline);
        v("animator", animator);
        v("game", game);
    }

    void Awake() override;
    void OnMouseDown() override;
    void Select();
    void Deselect();
    void TryColorPainting();
    void SetShouldBePainted(bool value) { shouldBePainted = value; }
    void OnCorrectAnimationEnd();
};

class PaintingBiggerPart : public engine::Behaviour {
public:
    std::vector<engine::Ref<PaintingPart>> parts;
    engine::Ref<engine::Animator> canvasAnimator;
    engine::Event<PaintingBiggerPart*> PaintedCorrectly;
    engine::Event<PaintingBiggerPart*> PaintedPart;
    engine::Event<PaintingBiggerPart*> PaintedIncorrectly;

    template <class V> void Fields(V& v) { v("canvasAnimator", canvasAnimator); }

    void Awake() override;
    void SetShouldBePainted(bool shouldBePainted);
    void OnPiecePaintedCorrectly(PaintingPart* part);
    void OnPiecePaintedIncorrectly(PaintingPart* part);
    void OnCorrectChunkAnimationEnd();

private:
    bool collected_ = false;
};

class PaintingGame : public engine::Behaviour {
public:
    static constexpr const char* wwise_game_move = "Play_090_paint_game_move";
    static constexpr const char* wwise_paint_correctly = "Play_090_paint_game_paint";
    static constexpr const char* wwise_paint_incorrectly = "Play_090_paint_game_wrong";

    std::vector<engine::Ref<PaintingBiggerPart>> chunks;
    std::vector<engine::Ref<PaintingPart>> parts;
    engine::Ref<engine::Animator> overallImageEffectAnimator;
    engine::Ref<PaintingPart> currentPart;
    int numberOfpartsSolvedCorrectly = 0;
    bool isFinished = false;
    bool blocked = false;
    engine::Ref<engine::GameObject> text;
    engine::Ref<GameplayAction> onReset;
    engine::Ref<engine::GameObject> closeTrigger;
    engine::Event<> OnClosedEvent;

    template <class V> void Fields(V& v) {
        v("chunks", chunks);
        v("overallImageEffectAnimator", overallImageEffectAnimator);
        v("text", text);
        v("onReset", onReset);
        v("closeTrigger", closeTrigger);
    }

    void Awake() override;
    void Start() override;

    void Select(PaintingPart* part);
    void Select(GameKeyTypes key);
    // Leaves early; a painting already going out is left alone.
    void Reset();
    bool goingOut() const { return goingOut_; }
    void CloseGameHandler(float value);
    void OnChunkPaintedCorrectly(PaintingBiggerPart* chunk);
    void OnChunkPaintedIncorrectly(PaintingBiggerPart* chunk);
    void OnWinAnimationEnd();
    void OnGoOutAnimationEnd();

private:
    void Paint();
    bool goingOut_ = false;
};

}  // namespace tavlin
