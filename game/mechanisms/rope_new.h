#pragma once
// RopeNEW: the second crane's chain. Its segments are laid out in the scene and stay; its magnet
// moves the whole chain instead of changing its length.
#include "game/mechanisms/rope_chain.h"

namespace tavlin {

class RopeNEW : public RopeChain {
public:
    bool isOnFullLength = false;  // set by UnwindToFullLength

    template <class V> void Fields(V& v) {
        ChainFields(v);
        MotionFields(v);
        v("isOnFullLength", isOnFullLength);
        DampFields(v);
    }

    // Lets the top segment out to its full length and moves the rest of the chain down with it.
    void UnwindToFullLength();

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace tavlin
