/*
 * Looks up a prop's animation by its tags and plays it, with failure at any step passed on as an
 * empty record. The play functions feed the result of a lookup straight into `PlayPropRecord`,
 * which turns an empty record into false, so callers need no checks of their own.
 */
#include "game/characters/prop_animation.h"

namespace tavlin {

AnimRecord FindPropTags(const Animations* prop, std::span<const TagRef> tags) {
    // An empty tag list finds nothing here and never reaches the container.
    if (!prop || !prop->container || tags.empty()) return nullptr;
    return prop->container->FindByTags(tags);
}

AnimRecord FindPropTags(const Animations* prop, const std::vector<std::string>& tags) {
    return FindContainerTags(prop ? prop->container.get() : nullptr, tags);
}

AnimRecord FindContainerTags(const AnimationsContainer* container, const std::vector<std::string>& tags) {
    if (!container || tags.empty()) return nullptr;
    std::vector<TagRef> refs(tags.begin(), tags.end());
    return container->FindByTags(std::span<const TagRef>(refs.data(), refs.size()));
}

bool PlayPropRecord(Animations* prop, const AnimRecord& record, bool loop) {
    // A failed lookup ends here, before the prop's current animation is touched.
    if (!prop || !record) return false;
    prop->SetAnimation(record, loop, true, false, false);
    return true;
}

bool PlayPropTags(Animations* prop, std::initializer_list<TagRef> tags, bool loop) {
    return PlayPropRecord(prop, FindPropTags(prop, std::span<const TagRef>(tags.begin(), tags.size())), loop);
}

bool PlayPropTags(Animations* prop, const std::vector<std::string>& tags, bool loop) {
    return PlayPropRecord(prop, FindPropTags(prop, tags), loop);
}

}  // namespace tavlin
