#pragma once
// AnimationsContainer: the lookup through which every part finds animation records of its
// object, by animation name, by tag or by a set of tags, in the table's list order.
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"
#include "game/characters/animation_data.h"
#include "game/characters/animation_transition_table.h"

namespace tavlin {

// A requested tag: a text, or absent (a tag the caller could not fill, like a null string).
struct TagRef {
    TagRef() = default;
    TagRef(std::nullptr_t) {}
    TagRef(const char* s) : text(s ? s : ""), present(s != nullptr) {}
    TagRef(std::string_view s) : text(s), present(true) {}
    TagRef(const std::string& s) : text(s), present(true) {}
    std::string_view text;
    bool present = false;
};

class AnimationsContainer : public engine::Behaviour {
public:
    // The object's table (shared with every container naming the same file).
    std::shared_ptr<AnimationTransitionTable> transitionTable;
    // Authored: the table's file ("animations/walker_table"), loaded when created.
    std::string transitionTableAsset;

    template <class V>
    void Fields(V& v) {
        v("transitionTable", transitionTableAsset);
    }
    void Awake() override;

    // The first record with this animation name. Without a table it logs the object's name
    // followed by "does not have transition table" and gives none.
    AnimRecord FindByName(std::string_view name) const;
    AnimRecord FindByTag(std::string_view tag) const;
    std::vector<AnimRecord> FindAllWithTag(std::string_view tag) const;
    // Calls `f` with each of those records in list order, collecting nothing.
    template <class F>
    void ForEachWithTag(std::string_view tag, F&& f) const {
        if (AnimationTransitionTable* table = Table())
            for (const AnimRecord& r : table->animationAndSoundData)
                if (r && r->HasTag(tag)) f(r);
    }
    // First record carrying every requested tag (absent and empty ones ignored); records
    // without tags never match. Drops missing records from the shared list first.
    AnimRecord FindByTags(std::span<const TagRef> tags) const;
    AnimRecord FindByTags(std::initializer_list<TagRef> tags) const {
        return FindByTags(std::span<const TagRef>(tags.begin(), tags.size()));
    }
    // Every such record (empty tags ignored, absent ones must match like any tag); none,
    // rather than an empty list, when nothing matches or no tag was asked for.
    std::optional<std::vector<AnimRecord>> FindAllWithTags(std::span<const TagRef> tags) const;
    std::optional<std::vector<AnimRecord>> FindAllWithTags(std::initializer_list<TagRef> tags) const {
        return FindAllWithTags(std::span<const TagRef>(tags.begin(), tags.size()));
    }
    // The table's record list, or null without a table.
    const std::vector<AnimRecord>* GetAllAniamtions() const;

private:
    // The table, loading the authored file on first need; logs when there is none.
    AnimationTransitionTable* Table() const;
};

}  // namespace tavlin
