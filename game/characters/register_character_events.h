#pragma once

namespace tavlin {

// Registers the children's events broadcaster, which the root object adds when it first runs.
void RegisterCharacterEventsComponents();

}  // namespace tavlin
