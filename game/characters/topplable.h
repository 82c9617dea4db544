#pragma once
// ITopplable: what the motor topples at a ledge or at the edge of the light. The children and
// the disguise implement it; the motor calls the four operations in this order.
namespace tavlin {

class ITopplable {
public:
    virtual ~ITopplable() = default;
    virtual void SetJustToppeled(bool value) = 0;
    virtual bool GetJustToppeled() = 0;
    virtual bool CanSwitchToTopple() = 0;
    virtual void SwitchToTopple() = 0;
};

}  // namespace tavlin
