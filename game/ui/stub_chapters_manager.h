#pragma once
// StubChaptersManager: reads the chapter and extras lists. Every chapter is offered unlocked.
#include <vector>

#include "game/ui/chapter_data.h"

namespace tavlin {

class StubChaptersManager {
public:
    // Copies of the lists (a missing list is logged by the resource loader and gives none).
    std::vector<ChapterData> GetChapters() const;
    std::vector<ExtrasData> GetExtras() const;
};

}  // namespace tavlin
