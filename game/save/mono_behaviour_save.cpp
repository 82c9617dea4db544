/*
 * Saves a script component's enabled flag and, through the save interface, its own text, and
 * restores them to the component found under the saved id.
 */
#include "game/save/mono_behaviour_save.h"

#include "engine/object/behaviour.h"
#include "game/camera/image_effects.h"
#include "game/save/record_ids.h"
#include "game/core/save_state.h"
#include "game/core/player_options.h"

namespace tavlin {
namespace {
bool FollowsPostProcessOption(const engine::Behaviour& b) {
    return dynamic_cast<const ChannelShift*>(&b) || dynamic_cast<const NoiseAndGrain*>(&b) ||
           dynamic_cast<const NoiseAndScratches*>(&b);
}
}  // namespace

MonoBehaviourSave::MonoBehaviourSave(engine::Behaviour& b, const std::string& gosId, const std::string& id)
    : behaviourId(gosId, id), enabled(b.enabled()) {
    if (auto* saving = dynamic_cast<ISaveState*>(&b)) saveJson = saving->ProcessSave();
}

void MonoBehaviourSave::Restore() {
    auto* b = Resolve<engine::Behaviour>(behaviourId);
    if (!b) return;
    // For the post-process effects tested above, the player's present option wins over the record:
    // a saved enabled of true still comes back disabled while the option is off.
    b->SetEnabled(FollowsPostProcessOption(*b) ? PlayerOptions::shouldApplyPostProcess() : enabled);
    // Also for "": components read an empty text as no data.
    if (auto* saving = dynamic_cast<ISaveState*>(b)) saving->RestoreFromSave(saveJson);
}

}  // namespace tavlin
