#pragma once
// The reaction states (chase, search, arrest, tiring and the walk back) follow one another
// rather than an order: an enemy keeps them in its state cache under this one key.
namespace tavlin {

inline const void* StealthStatesKey() {
    static const char key = 0;
    return &key;
}

}  // namespace tavlin
