#include "game/registration.h"

namespace tavlin {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace tavlin
