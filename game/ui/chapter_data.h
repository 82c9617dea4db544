/*
 * Plain records for authored lists, filled through their Fields templates, which hand each member
 * and its key to a visitor. Each entry carries a sprite for the locked state and one for the
 * unlocked state, with a flag that tells which applies.
 */
#pragma once
// The chapter list ("StubChapterDataList") and the extras list ("StubExtrasDataList"), authored
// resources read by the chapter screen and the extras screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"

namespace tavlin {

struct ChapterData {
    // Shared ownership keeps entries cheap to copy: the chapter screen copies one into a tile at
    // every refill, and the copies share the same sprite.
    std::shared_ptr<engine::Sprite> unlockedSprite;
    std::shared_ptr<engine::Sprite> lockedSprite;
    std::string title;  // translation key
    bool unlocked = false;
    // Passed to StageLoader::LoadStageAtCheck when the chapter is started.
    int levelBuildIndex = 2;

    // A member not listed here is never seen by the visitor, so a new authored field needs a line
    // of its own.
    template <class V>
    void Fields(V& v) {
        v("unlockedSprite", unlockedSprite);
        v("lockedSprite", lockedSprite);
        v("title", title);
        v("unlocked", unlocked);
        v("levelBuildIndex", levelBuildIndex);
    }
};

struct ChapterDataList {
    std::vector<ChapterData> data;
    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};

struct ExtrasData {
    std::shared_ptr<engine::Sprite> unlockedSprite;
    std::shared_ptr<engine::Sprite> lockedSprite;
    std::string title;
    bool unlocked = false;
    std::shared_ptr<engine::Sprite> portraitSprite;
    std::string note;

    template <class V>
    void Fields(V& v) {
        v("unlockedSprite", unlockedSprite);
        v("lockedSprite", lockedSprite);
        v("title", title);
        v("unlocked", unlocked);
        v("portraitSprite", portraitSprite);
        v("note", note);
    }
};

struct ExtrasDataList {
    std::vector<ExtrasData> data;
    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};

}  // namespace tavlin
