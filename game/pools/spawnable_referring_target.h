#pragma once
// ISpawnableReferringTarget: a spawned object told which object's use of an action spawned it.
namespace engine {
class GameObject;
}

namespace tavlin {

class ISpawnableReferringTarget {
public:
    virtual ~ISpawnableReferringTarget() = default;
    virtual void SetReferringTarget(engine::GameObject* objectUsing) = 0;
};

}  // namespace tavlin
