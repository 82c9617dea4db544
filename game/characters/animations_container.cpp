/*
 * Searches the transition table's record list by animation name, by one tag or by several, front
 * to back, so the first match in list order wins. Awake loads the table only if none is set and a
 * file is named. The lookups by name or tag go through Table(), which logs when there is no table,
 * and then give an empty result; the plain list getter stays silent. Null records are skipped,
 * except that FindByTags removes them from the list.
 */
#include "game/characters/animations_container.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/characters/animation_assets.h"

namespace tavlin {

void AnimationsContainer::Awake() {
    if (!transitionTable && !transitionTableAsset.empty())
        transitionTable = AnimationAssets::LoadTable(transitionTableAsset);
}

AnimationTransitionTable* AnimationsContainer::Table() const {
    if (!transitionTable) engine::Log::Error(name() + "does not have transition table");
    return transitionTable.get();
}

AnimRecord AnimationsContainer::FindByName(std::string_view animationName) const {
    AnimationTransitionTable* table = Table();
    if (!table) return nullptr;
    for (const AnimRecord& r : table->animationAndSoundData)
        if (r && r->animationName == animationName) return r;
    return nullptr;
}

AnimRecord AnimationsContainer::FindByTag(std::string_view tag) const {
    AnimationTransitionTable* table = Table();
    if (!table) return nullptr;
    for (const AnimRecord& r : table->animationAndSoundData)
        if (r && r->HasTag(tag)) return r;
    return nullptr;
}

std::vector<AnimRecord> AnimationsContainer::FindAllWithTag(std::string_view tag) const {
    std::vector<AnimRecord> found;
    ForEachWithTag(tag, [&](const AnimRecord& r) { found.push_back(r); });
    return found;
}

namespace {

// Every requested tag that counts is on the record. FindByTags ignores absent tags; for
// FindAllWithTags an absent tag is looked for, and no record carries one.
bool Matches(const AnimAndSoundData& r, std::span<const TagRef> tags, bool ignoreAbsent) {
    // Untagged records are refused before the loop, because a request made only of ignored tags
    // passes all others: with ignoreAbsent set, an absent tag plus an empty one matches the first
    // tagged record.
    if (r.tags.empty()) return false;
    for (const TagRef& t : tags) {
        if (!t.present) {
            if (ignoreAbsent) continue;
            return false;
        }
        if (t.text.empty()) continue;
        if (!r.HasTag(t.text)) return false;
    }
    return true;
}

}  // namespace

AnimRecord AnimationsContainer::FindByTags(std::span<const TagRef> tags) const {
    AnimationTransitionTable* table = Table();
    if (!table) return nullptr;
    // The list is shared: every object using the table sees it without the missing records.
    std::erase_if(table->animationAndSoundData, [](const AnimRecord& r) { return !r; });
    // Tested after the cleanup, so even an empty request prunes the shared list.
    if (tags.empty()) return nullptr;
    for (const AnimRecord& r : table->animationAndSoundData)
        if (Matches(*r, tags, true)) return r;
    return nullptr;
}

std::optional<std::vector<AnimRecord>> AnimationsContainer::FindAllWithTags(std::span<const TagRef> tags) const {
    AnimationTransitionTable* table = Table();
    if (!table || tags.empty()) return std::nullopt;
    std::vector<AnimRecord> found;
    for (const AnimRecord& r : table->animationAndSoundData)
        if (r && Matches(*r, tags, false)) found.push_back(r);
    if (found.empty()) return std::nullopt;
    return found;
}

// The pointer leads into the live list: a FindByTags call that drops null records shifts the
// elements under a caller still iterating.
const std::vector<AnimRecord>* AnimationsContainer::GetAllAniamtions() const {
    return transitionTable ? &transitionTable->animationAndSoundData : nullptr;
}

}  // namespace tavlin
