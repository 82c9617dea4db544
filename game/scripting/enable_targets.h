#pragma once
// What a combined listener reads of an enabling action (GA_Enable) to log whether it switched
// its first target on: the action's target transforms.
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace tavlin {

class IEnableTargets {
public:
    virtual ~IEnableTargets() = default;
    virtual const std::vector<engine::Ref<engine::Transform>>& EnableTargets() const = 0;
};

}  // namespace tavlin
