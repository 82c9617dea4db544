/*
 * Starts an animation found by tags as a layer's lead and reports whether it began, and tests the
 * tags of the present lead.
 */
#include "game/enemies/creatures/tagged_animation.h"

#include <memory>
#include <utility>

#include "game/characters/animations.h"

namespace tavlin {

bool PlayTagged(Animations* layer, std::initializer_list<TagRef> tags, bool loop, std::function<void()> onFinish) {
    AnimationsContainer* container = layer ? layer->container.get() : nullptr;
    AnimRecord record = container ? container->FindByTags(tags) : nullptr;
    bool started = false;
    if (record) {
        auto request = std::make_shared<AnimationParams>(std::move(record));
        request->loop = loop;
        if (onFinish) request->onFinish.push_back(std::make_shared<AnimationCallback>(onFinish, true));
        started = layer->SetAnimation(request).has_value() && layer->leadEntry();
    }
    // Here the callback runs inside this call, before the caller has the result, so callers must
    // have their own state ready beforehand. A looping request that fails to start does not run
    // it.
    if (!started && onFinish && !loop) onFinish();
    return started;
}

bool LeadHasTag(const Animations* layer, std::string_view tag) {
    const AnimationParams* lead = layer ? layer->currentParameters.get() : nullptr;
    return lead && lead->data() && lead->data()->HasTag(tag);
}

}  // namespace tavlin
