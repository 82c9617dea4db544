/*
 * Runs a painting that is filled in chunk by chunk, each chunk made of several cells. A key or a
 * touch leads to Paint, which blocks input and tries the current cell. The result travels upward
 * through events, from cell to chunk to game, and the game lifts the block and opens the next
 * chunk when one is complete. Correct cells, finished chunks, the win and the exit each wait for
 * an animation whose end must call the matching handler; without an animator that handler is
 * called directly.
 */
#include "game/minigames/painting_game.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/camera/pelvorn.h"
#include "game/minigames/pad_user.h"

namespace tavlin {

namespace {

// Fires a trigger; false when there is no animator to fire it on.
bool PaintingTrigger(engine::Animator* animator, const char* trigger) {
    if (!animator) return false;
    animator->SetTrigger(trigger);
    return true;
}

void PaintingShow(engine::SpriteRenderer* r, bool shown) {
    if (r) r->SetEnabled(shown);
}

}  // namespace

void PaintingPart::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    navigation[GameKeyTypes::Down] = partDown;
    navigation[GameKeyTypes::Up] = partUp;
    navigation[GameKeyTypes::Left] = partLeft;
    navigation[GameKeyTypes::Right] = partRight;
}

void PaintingPart::OnMouseDown() {
    if (game && PadUsingTouch()) game->Select(this);
}

void PaintingPart::Select() { PaintingShow(outline.get(), true); }

void PaintingPart::Deselect() { PaintingShow(outline.get(), false); }

void PaintingPart::TryColorPainting() {
    // A cell whose chunk is not open yet and a cell already painted both count as wrong. This
    // result is raised at once, without waiting for the animation.
    if (!shouldBePainted || isPaintedCorrectly) {
        PaintingTrigger(animator.get(), "Wrong");
        PaintedIncorrectly.Raise(this);
        return;
    }
    // Set before the event goes out, because the chunk reads this flag on all its cells to see
    // whether it is complete.
    isPaintedCorrectly = true;
    if (!PaintingTrigger(animator.get(), "Correct")) OnCorrectAnimationEnd();
}

void PaintingPart::OnCorrectAnimationEnd() { PaintedCorrectly.Raise(this); }

void PaintingBiggerPart::Awake() {
    // The game's Start calls this method directly, and the engine may call it as well. Without the
    // guard the cells would be listed and subscribed twice, and each painted cell would be
    // reported twice.
    if (collected_) return;
    collected_ = true;
    if (!canvasAnimator) canvasAnimator = GetComponent<engine::Animator>();
    std::vector<PaintingPart*> cells;
    GetComponentsInChildren(cells, true);
    for (PaintingPart* cell : cells) {
        parts.emplace_back(cell);
        cell->PaintedCorrectly.Subscribe([this](PaintingPart* p) { OnPiecePaintedCorrectly(p); });
        cell->PaintedIncorrectly.Subscribe([this](PaintingPart* p) { OnPiecePaintedIncorrectly(p); });
    }
}

void PaintingBiggerPart::SetShouldBePainted(bool shouldBePainted) {
    // Passing false changes nothing. The cells of a finished chunk refuse paint anyway because
    // they are already marked as painted.
    if (!shouldBePainted) return;
    for (const auto& cell : parts)
        if (cell) cell->SetShouldBePainted(true);
    PaintingTrigger(canvasAnimator.get(), "Show");
}

void PaintingBiggerPart::OnPiecePaintedCorrectly(PaintingPart*) {
    engine::SoundEngine::PostEvent(PaintingGame::wwise_paint_correctly, gameObject());
    // One unpainted cell is enough to report a partial result. In a chunk of three cells the first
    // two correct ones raise PaintedPart, and only the third leads on to PaintedCorrectly.
    for (const auto& cell : parts) {
        if (cell && !cell->isPaintedCorrectly) {
            PaintedPart.Raise(this);
            return;
        }
    }
    if (!PaintingTrigger(canvasAnimator.get(), "PaintedCorrectly")) OnCorrectChunkAnimationEnd();
}

void PaintingBiggerPart::OnPiecePaintedIncorrectly(PaintingPart*) {
    engine::SoundEngine::PostEvent(PaintingGame::wwise_paint_incorrectly, gameObject());
    PaintedIncorrectly.Raise(this);
}

void PaintingBiggerPart::OnCorrectChunkAnimationEnd() { PaintedCorrectly.Raise(this); }

void PaintingGame::Awake() {
    // Centres the game on the current camera's view. Without a camera it keeps its x and y, but
    // the depth is set in either case.
    Pelvorn* leader = Pelvorn::currentCamera.get();
    engine::Camera* camera = leader ? leader->GameCamera.get() : nullptr;
    engine::Vector3 p = transform()->position();
    if (camera) {
        const engine::Vector3 world = camera->ScreenToWorldPoint(
            {static_cast<float>(camera->pixelWidth() / 2), static_cast<float>(camera->pixelHeight() / 2),
             camera->nearClipPlane});
        p.x = world.x;
        p.y = world.y;
    }
    transform()->SetPosition({p.x, p.y, -7.2f});
}

void PaintingGame::Start() {
    for (const auto& chunk : chunks) {
        if (!chunk) continue;
        chunk->Awake();  // its cells, even when the chunk's object has not run yet
        chunk->PaintedCorrectly.Subscribe([this](PaintingBiggerPart* c) { OnChunkPaintedCorrectly(c); });
        // A partly painted chunk and a wrong cell share one handler, because both need nothing
        // more from the game than lifting the block.
        chunk->PaintedPart.Subscribe([this](PaintingBiggerPart* c) { OnChunkPaintedIncorrectly(c); });
        chunk->PaintedIncorrectly.Subscribe([this](PaintingBiggerPart* c) { OnChunkPaintedIncorrectly(c); });
        for (const auto& cell : chunk->parts) parts.push_back(cell);
    }
    if (!parts.empty() && parts[0]) {
        currentPart = parts[0];
        currentPart->Select();
    }
    // Only the first chunk is opened here; the others follow in list order as each one before them
    // is completed.
    if (!chunks.empty() && chunks[0]) chunks[0]->SetShouldBePainted(true);
}

void PaintingGame::Select(GameKeyTypes key) {
    if (blocked || !currentPart) return;
    if (key == GameKeyTypes::Action) {
        Paint();
        return;
    }
    if (key != GameKeyTypes::Up && key != GameKeyTypes::Down && key != GameKeyTypes::Left &&
        key != GameKeyTypes::Right)
        return;
    engine::SoundEngine::PostEvent(wwise_game_move, gameObject());
    auto it = currentPart->navigation.find(key);
    PaintingPart* next = it == currentPart->navigation.end() ? nullptr : it->second.get();
    // At an edge, or where a cell leads back to itself, the move sound has been played but the
    // selection stays.
    if (!next || next == currentPart.get()) return;
    currentPart->Deselect();
    next->Select();
    currentPart = next;
}

void PaintingGame::Select(PaintingPart* part) {
    if (blocked || !currentPart || !part) return;
    // A touch selects and paints in one go, while keys need a separate action press. Touching the
    // cell already selected just paints it.
    if (part != currentPart.get()) {
        currentPart->Deselect();
        part->Select();
        currentPart = part;
    }
    Paint();
}

void PaintingGame::Paint() {
    // The block must be set before the attempt. Without animators the result comes back inside the
    // call below and lifts the block, so setting it afterwards would leave the game stuck.
    blocked = true;
    currentPart->TryColorPainting();
}

void PaintingGame::OnChunkPaintedIncorrectly(PaintingBiggerPart*) { blocked = false; }

void PaintingGame::OnChunkPaintedCorrectly(PaintingBiggerPart*) {
    blocked = false;
    const int count = static_cast<int>(chunks.size());
    // The number of solved chunks is also the index of the open one. With three chunks, finishing
    // the first closes chunk 0, raises the number to 1 and opens chunk 1; at 3 the game is won.
    if (numberOfpartsSolvedCorrectly < count && chunks[numberOfpartsSolvedCorrectly])
        chunks[numberOfpartsSolvedCorrectly]->SetShouldBePainted(false);
    ++numberOfpartsSolvedCorrectly;
    if (numberOfpartsSolvedCorrectly == count) {
        if (!PaintingTrigger(overallImageEffectAnimator.get(), "Win")) OnWinAnimationEnd();
    } else if (numberOfpartsSolvedCorrectly < count && chunks[numberOfpartsSolvedCorrectly]) {
        chunks[numberOfpartsSolvedCorrectly]->SetShouldBePainted(true);
    }
}

void PaintingGame::OnWinAnimationEnd() {
    isFinished = true;
    if (text) text->SetActive(false);
    PadMinigameChanged(false, true);
}

void PaintingGame::Reset() {
    // The exit runs once: a second call would repeat the reset action and the trigger while the
    // first is still playing.
    if (goingOut_) return;
    goingOut_ = true;
    if (onReset) onReset->Action(gameObject());
    blocked = true;
    const bool animated = PaintingTrigger(overallImageEffectAnimator.get(), "GoOut");
    // The touch layer is told before the handler below, which destroys this object when there is
    // no animation to wait for.
    PadMinigameChanged(false, true);
    if (!animated) OnGoOutAnimationEnd();
}

void PaintingGame::OnGoOutAnimationEnd() { engine::Destroy(gameObject()); }

void PaintingGame::CloseGameHandler(float) {
    if (!PadUsingTouch()) return;
    // The game may be destroyed during the short delay, so the callback tests its reference before
    // raising the event.
    engine::Ref<PaintingGame> self = this;
    Invoke(0.1f, [self] {
        if (self) self->OnClosedEvent.Raise();
    });
}

}  // namespace tavlin
