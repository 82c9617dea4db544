/*
 * Takes a snapshot of a group's alphas and hands it back through the group's id.
 */
#include "game/save/alpha_save.h"

#include "game/camera/alpha_group.h"
#include "game/save/record_ids.h"

namespace tavlin {

AlphaSave::AlphaSave(const AlphaGroup& alpha, const std::string& gosId, const std::string& id) : alphaID(gosId, id) {
    // An empty slot stores 0, so later entries keep their places.
    for (const auto& sr : alpha.rends) alphas.push_back(sr ? sr->color().a : 0.f);
}

void AlphaSave::Restore() {
    auto* group = Resolve<AlphaGroup>(alphaID);
    if (group) group->RestoreAlphas(alphas);
}

}  // namespace tavlin
