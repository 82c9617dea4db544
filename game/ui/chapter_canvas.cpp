/*
 * Keeps a row of tiles in step with one chapter index and starts the chapter that index points at.
 * Enabling the screen fetches the chapters and fills the tiles. A page change moves the index at
 * once, but the tiles are refilled only when the scroller reports its end, or immediately when
 * there is no scroller. A tile press comes back through the canvas to TryStartLevel, which starts
 * the stage or asks first. Paging, starting and leaving all test the shared `blocked` flag, so
 * their input is dropped while a scroll runs.
 */
#include "game/ui/chapter_canvas.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/audio/music_emiter.h"
#include "game/tavlin_game.h"
#include "game/core/util.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "game/stage/stage_loader.h"
#include "game/ui/debug_canvas.h"
#include "game/ui/grid_scroller.h"
#include "game/ui/stub_chapters_manager.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {
namespace {

constexpr float kNavigationCooldown = 0.5f;

}  // namespace

// --- LevelChoiceButton ---------------------------------------------------------------------

void LevelChoiceButton::Init(const ChapterData& chapter) {
    // The tile keeps its own copy because SetPage reads `unlocked` back from the middle tile after
    // all tiles are filled.
    chapterData = chapter;
    if (chapter.unlocked) {
        if (button && text) {
            text->gameObject()->SetActive(true);
            TavlinUIText::Of(*text)->SetText(chapter.title);
        }
        if (lockedImage) lockedImage->sprite = chapter.unlockedSprite;
        if (button) {
            button->SetInteractable(true);
            button->Select();
        }
    } else {
        if (text) text->gameObject()->SetActive(false);
        if (lockedImage) lockedImage->sprite = chapter.lockedSprite;
        if (button) button->SetInteractable(false);
    }
    // Init runs again on every page change, so the previous listener goes first; otherwise one
    // press would call OnClick once for each refill.
    if (button) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnClick(); });
    }
}

void LevelChoiceButton::OnClick() {
    if (parentCanvas) parentCanvas->TryStartLevel();
}

// --- ChapterCanvas -------------------------------------------------------------------------

void ChapterCanvas::OnEnable() {
    chapters = StubChaptersManager().GetChapters();
    for (const auto& b : buttons)
        if (b) b->parentCanvas = this;
    currentPage = 0;
    // This is the last valid index, not a count: five chapters give 4, and an empty list gives -1,
    // which SetPage and StartChapter both treat as nothing to do.
    maxPages = static_cast<int>(chapters.size()) - 1;
    // Half the tile count rounded down: five tiles give index 2, and four also give 2.
    middleInt = static_cast<int>(std::floor(static_cast<float>(buttons.size()) * 0.5f));
    SetPage(0);
}

void ChapterCanvas::Start() {
    if (gridScroller) scrollToken_ = gridScroller->onScrollEnd.Subscribe([this] { OnScrollEnd(); });
}

// Wraps in both directions. With five chapters and middle tile 2, tile 0 on page 0 gives -2, which
// becomes 3, and tile 4 on page 4 gives 6 % 5 = 1. The remainder keeps the sign of a negative
// number in C++, hence the added count. An empty list returns -1 before the division by zero.
int ChapterCanvas::ChapterOfTile(int tile, int page) const {
    const int count = maxPages + 1;
    if (count <= 0) return -1;
    int index = (page + (tile - middleInt)) % count;
    return index < 0 ? index + count : index;
}

void ChapterCanvas::SetPage(int p) {
    // With no chapters ChapterOfTile returns -1, which must not reach the index below.
    if (maxPages < 0) return;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (LevelChoiceButton* tile = buttons[static_cast<size_t>(i)].get())
            tile->Init(chapters[static_cast<size_t>(ChapterOfTile(i, p))]);
    // The middle tile is the one chosen: its selection wins over the others'.
    if (middleInt < static_cast<int>(buttons.size()))
        if (LevelChoiceButton* middle = buttons[static_cast<size_t>(middleInt)].get())
            if (middle->button && middle->chapterData.unlocked) SelectAndHighlight(middle->button.get());
}

void ChapterCanvas::TryStartLevel() {
    if (blocked) return;
    StageLoader* loader = StageLoader::instance();
    // A missing loader counts as no game in progress, so the start goes ahead without the
    // question.
    if (!(loader && loader->IsGameInProgress())) {
        StartNewLevel();
        return;
    }
    if (startConfirmation) {
        startConfirmation->SetActive(true);
        SelectAndHighlight(startConfirmation->GetComponentInChildren<engine::Button>());
    }
}

void ChapterCanvas::StartLevelConfirmed() {
    if (startConfirmation) startConfirmation->SetActive(false);
    StartNewLevel();
}

void ChapterCanvas::StartLevelCancelled() {
    if (startConfirmation) startConfirmation->SetActive(false);
    if (middleInt < static_cast<int>(buttons.size()))
        if (LevelChoiceButton* middle = buttons[static_cast<size_t>(middleInt)].get())
            SelectAndHighlight(middle->button.get());
}

void ChapterCanvas::StartNewLevel() {
    // Raised before anything else so that further presses, paging and Update are ignored once a
    // start is under way.
    blocked = true;
    TavlinGame::isMainMenu(false);
    if (StageLoader* loader = StageLoader::instance()) {
        loader->maxCheckpoint = 0;
        loader->maxLevelIdx = 0;
    }
    StartChapter();
}

void ChapterCanvas::StartChapter() {
    // Also covers the empty list, where currentPage is 0 and maxPages is -1.
    if (currentPage < 0 || currentPage > maxPages) return;
    if (StageLoader* loader = StageLoader::instance())
        loader->LoadStageAtCheck(chapters[static_cast<size_t>(currentPage)].levelBuildIndex, 0, true);
}

void ChapterCanvas::NextPageClicked() {
    if (blocked) return;
    MusicEmiter::PlaySfxStatic("Play_menu_button_click_chapter_change");
    blocked = true;
    currentPage = currentPage + 1 > maxPages ? 0 : currentPage + 1;
    if (gridScroller)
        gridScroller->Scroll(-1);
    else
        OnScrollEnd();
}

void ChapterCanvas::PreviousPageClicked() {
    if (blocked) return;
    MusicEmiter::PlaySfxStatic("Play_menu_button_click_chapter_change");
    // Must be set before the scroll or the direct call, since OnScrollEnd clears it; set
    // afterwards, the direct path would leave the screen locked.
    blocked = true;
    // Wraps below zero: with maxPages 4, page 0 goes to 4.
    currentPage = currentPage - 1 < 0 ? maxPages : currentPage - 1;
    if (gridScroller)
        gridScroller->Scroll(1);
    else
        OnScrollEnd();
}

void ChapterCanvas::OnScrollEnd() {
    blocked = false;
    SetPage(currentPage);
}

void ChapterCanvas::BackToMenu() {
    if (blocked) return;
    if (UnloadableDebugCanvas* menu = UnloadableDebugCanvas::instance()) menu->ShowMainScreen();
}

void ChapterCanvas::Update() {
    if (blocked || StageLoader::isLoading()) return;
    const bool confirming = startConfirmation && startConfirmation->activeSelf();
    if (Util::IsBackClicked()) {
        // While the question is open, back only closes it, and the stick is ignored further down.
        if (confirming) {
            StartLevelCancelled();
        } else {
            MusicEmiter::ClickBackStatic();
            BackToMenu();
        }
        return;
    }
    if (confirming) return;
    const float x = GameInputEvent::current().leftStick().x;
    // Centring the stick clears the timer. Held from 10.0 it steps again at 10.5, but released and
    // pushed again at 10.2 it steps at once.
    if (x == 0) {
        lastTimeNav = 0;
        return;
    }
    const float now = engine::Time::time();
    if (now - lastTimeNav < kNavigationCooldown) return;
    lastTimeNav = now;
    TavlinGame* root = TavlinGame::instance();
    InputManager* input = root ? root->inputManager() : nullptr;
    const bool touch = input && input->isUsingMobile;
    // On touch devices a swipe moves the row the other way.
    if ((x > 0) != touch)
        NextPageClicked();
    else
        PreviousPageClicked();
}

}  // namespace tavlin
