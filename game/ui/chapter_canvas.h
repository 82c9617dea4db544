#pragma once
// The chapter screen ("ChaptersCanvas"): a carousel of chapter tiles whose middle tile is the
// chosen chapter. Left and right scroll the row by one tile and wrap at both ends; pressing a
// tile starts the middle tile's chapter from its beginning, asking first when there is progress.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/chapter_data.h"

namespace tavlin {

class ChapterCanvas;
class GridScroller;

class LevelChoiceButton : public engine::Behaviour {
public:
    static constexpr const char* MENU_LEVEL_LOCKED = "MENU_LEVEL_LOCKED";
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> lockedImage;
    engine::Ref<engine::Button> button;  // only pressable tiles have one
    ChapterData chapterData;
    engine::Ref<ChapterCanvas> parentCanvas;

    void Init(const ChapterData& chapter);
    void OnClick();

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("lockedImage", lockedImage);
        v("button", button);
    }
};

class ChapterCanvas : public engine::Behaviour {
public:
    std::vector<ChapterData> chapters;
    int maxPages = 0;
    int currentPage = 0;
    std::vector<engine::Ref<LevelChoiceButton>> buttons;
    float navigationCooldownTime = 0.5f;  // authored; the cooldown is a fixed 0.5 s
    float lastTimeNav = 0;
    engine::Ref<engine::GameObject> startConfirmation;
    engine::Ref<GridScroller> gridScroller;
    bool blocked = false;
    int middleInt = 0;

    void TryStartLevel();
    void StartLevelConfirmed();
    void StartLevelCancelled();
    void StartNewLevel();
    void StartChapter();
    void NextPageClicked();
    void PreviousPageClicked();
    void BackToMenu();
    void UpdateBlockerState(bool value) { blocked = value; }
    // Lays out page p: the middle tile shows chapter p, the others its neighbours, wrapping.
    void SetPage(int p);
    // The chapter index tile i shows for page p.
    int ChapterOfTile(int tile, int page) const;

    template <class V>
    void Fields(V& v) {
        v("buttons", buttons);
        v("navigationCooldownTime", navigationCooldownTime);
        v("startConfirmation", startConfirmation);
        v("gridScroller", gridScroller);
    }

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void OnScrollEnd();
    int scrollToken_ = 0;
};

}  // namespace tavlin
