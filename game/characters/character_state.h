#pragma once
// CharacterState: a child's plain flag record, copied whole.
namespace tavlin {

struct CharacterState {
    bool isControlled = false;       // the player controls this child
    bool isWalking = false;          // walk only: the motor keeps sneaking and running
    bool isNearNarrowSpace = false;  // in a narrow passage: the motor keeps sneaking and running
    bool isNearPlatform = false;     // in a platform zone
    bool isInLight = false;          // inside the light of at least one light generator
    bool justToppeled = false;       // the topple flag of ITopplable

    template <class V> void Fields(V& v) {
        v("isControlled", isControlled);
        v("isWalking", isWalking);
        v("isNearNarrowSpace", isNearNarrowSpace);
        v("isNearPlatform", isNearPlatform);
        v("isInLight", isInLight);
        v("justToppeled", justToppeled);
    }
};

}  // namespace tavlin
