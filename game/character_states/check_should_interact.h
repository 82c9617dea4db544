#pragma once
// ICheckShouldInteract: an interactive object that decides whether a child may use it now; the
// prompt logic skips an object that answers false.
namespace engine { class GameObject; }

namespace tavlin {

class ICheckShouldInteract {
public:
    virtual ~ICheckShouldInteract() = default;
    // `owner` is the child's scene object.
    virtual bool ShouldInteract(engine::GameObject* owner) = 0;
};

}  // namespace tavlin
