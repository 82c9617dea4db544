#pragma once
// The two movement interfaces the move actions steer: cranes and the minigame's laser cannon.
namespace tavlin {

class IMovableLeftRight {
public:
    virtual ~IMovableLeftRight() = default;
    virtual void MoveLeftRight(float direction) = 0;  // -1 left, +1 right
};

class IMovableUpDown {
public:
    virtual ~IMovableUpDown() = default;
    virtual void MoveUpDown(float direction) = 0;  // -1 down, +1 up
};

}  // namespace tavlin
