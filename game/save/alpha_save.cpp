#include "game/save/alpha_save.h"

#include "game/camera/alpha_group.h"
#include "game/save/record_ids.h"

namespace tavlin {

AlphaSave::AlphaSave(const AlphaGroup& alpha, const std::string& gosId, const std::string& id) : alphaID(gosId, id) {
    for (const auto& sr : alpha.renderers) alphas.push_back(sr ? sr->color().a : 0.f);
}

void AlphaSave::Restore() {
    auto* group = Resolve<AlphaGroup>(alphaID);
    if (!group) return;
    for (size_t i = 0; i < group->renderers.size() && i < alphas.size(); ++i) {
        engine::SpriteRenderer* sr = group->renderers[i].get();
        if (!sr) continue;
        engine::Color c = sr->color();
        c.a = alphas[i];
        sr->SetColor(c);
    }
}

}  // namespace tavlin
