#pragma once
// IPoolable: what a pooled object carries. It knows its pool and sends its object back.
namespace tavlin {

class Pool;

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void SetPool(Pool* pool) = 0;
    virtual void ReturnToPool() = 0;

private:
    friend class Pool;
    // Set while the object sits on its pool's free stack, so it is never pushed twice.
    bool freeInPool_ = false;
};

}  // namespace tavlin
