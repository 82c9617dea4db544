#pragma once
// Props (levers, buttons, handles, lift bodies) play their tagged animations through their
// own container: the first record carrying every tag, through the transitions, no hip ending.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/characters/animations.h"

namespace tavlin {

// The prop's record with every tag; none without a prop, a container or a match.
AnimRecord FindPropTags(const Animations* prop, std::span<const TagRef> tags);
AnimRecord FindPropTags(const Animations* prop, const std::vector<std::string>& tags);
// Plays it; false when there was nothing to play.
bool PlayPropTags(Animations* prop, std::initializer_list<TagRef> tags, bool loop = false);
bool PlayPropTags(Animations* prop, const std::vector<std::string>& tags, bool loop = false);
// The same looked up in a container of its own.
AnimRecord FindContainerTags(const AnimationsContainer* container, const std::vector<std::string>& tags);
bool PlayPropRecord(Animations* prop, const AnimRecord& record, bool loop = false);

}  // namespace tavlin
