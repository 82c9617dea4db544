/*
 * Looks up drone animations by tag or name in the container of the drone's animation layer, and
 * plays them through a request that the calling state owns. A missing layer or container gives an
 * empty result, and playing an empty record does nothing, so callers need no checks of their own.
 */
#include "game/enemies/drones/drone_animation.h"

#include <memory>

#include "game/characters/animations.h"
#include "game/enemies/drone_controller.h"

namespace tavlin {

namespace {
const AnimationsContainer* DroneContainerOf(const DroneController& drone) {
    const Animations* layer = drone.animator.get();
    return layer ? layer->container.get() : nullptr;
}
}  // namespace

AnimRecord FindDroneAnimation(const DroneController& drone, std::initializer_list<TagRef> tags) {
    const AnimationsContainer* c = DroneContainerOf(drone);
    return c ? c->FindByTags(tags) : nullptr;
}

AnimRecord FindDroneAnimationByName(const DroneController& drone, std::string_view name) {
    const AnimationsContainer* c = DroneContainerOf(drone);
    return c ? c->FindByName(name) : nullptr;
}

std::vector<AnimRecord> FindDroneLaughs(const DroneController& drone) {
    const AnimationsContainer* c = DroneContainerOf(drone);
    return c ? c->FindAllWithTag("Laugh") : std::vector<AnimRecord>{};
}

void PlayDroneAnimation(DroneController& drone, AnimationRequest& kept, const AnimRecord& record, bool loop) {
    Animations* layer = drone.animator.get();
    if (!layer || !record) return;
    // A new request is made only when the record or the looping differs, so repeated calls hand
    // over the same object.
    if (!kept || kept->currentData != record || kept->loop != loop) {
        kept = std::make_shared<AnimationParams>(record);
        kept->loop = loop;
    }
    layer->SetAnimation(kept);
}

void PlayDroneLoop(DroneController& drone, AnimationRequest& kept, std::initializer_list<TagRef> tags) {
    if (!drone.animator) return;
    // A kept looping request wins over the tags, which are not looked at again. A state that wants
    // another loop must clear its request first.
    if (kept && kept->loop) {
        drone.animator->SetAnimation(kept);
        return;
    }
    PlayDroneAnimation(drone, kept, FindDroneAnimation(drone, tags), true);
}

}  // namespace tavlin
