/*
 * Loads the chapter and extras lists from resources and returns copies with their unlocked flags
 * filled in.
 */
#include "game/ui/stub_chapters_manager.h"

#include "engine/scene/resources.h"
#include "game/ui/extras_manager.h"

namespace tavlin {

std::vector<ChapterData> StubChaptersManager::GetChapters() const {
    auto list = engine::Resources::Load<ChapterDataList>("StubChapterDataList", "ChapterDataList");
    if (!list) return {};
    // A copy, so that setting the flags does not change the loaded list itself.
    std::vector<ChapterData> chapters = list->data;
    // The highest stage reached does not lock chapters in this game: all are open.
    for (ChapterData& c : chapters) c.unlocked = true;
    return chapters;
}

std::vector<ExtrasData> StubChaptersManager::GetExtras() const {
    auto list = engine::Resources::Load<ExtrasDataList>("StubExtrasDataList", "ExtrasDataList");
    if (!list) return {};
    std::vector<ExtrasData> extras = list->data;
    // Extras are looked up by title. Without a manager, the flags stay as the list has them.
    if (ExtrasManager* manager = ExtrasManager::instance())
        for (ExtrasData& e : extras) e.unlocked = manager->IsExtraUnlocked(e.title);
    return extras;
}

}  // namespace tavlin
