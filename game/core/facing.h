#pragma once
// IFacing: which way a moving character faces, for what stands beside it (a chat bubble takes
// the side of its target's front or back). The character's motor answers it.
namespace tavlin {

class IFacing {
public:
    virtual ~IFacing() = default;
    virtual bool isGoingRight() const = 0;
};

}  // namespace tavlin
