#pragma once
// AlphaSave: the alphas of a fading group's sprites. Kept in memory only: checkpoint files
// never carry fading groups.
#include <string>
#include <vector>

#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class AlphaGroup;

struct AlphaSave : ISaveRestorable {
    StringTouple alphaID;
    std::vector<float> alphas;  // per sprite renderer of the group, in its order

    AlphaSave() = default;
    AlphaSave(const AlphaGroup& alpha, const std::string& gosId, const std::string& id);

    void Restore() override;
    const char* className() const override { return "AlphaSave"; }
};

}  // namespace tavlin
