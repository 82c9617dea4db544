#pragma once

namespace tavlin {

// Registers the stage loader the root object carries.
void RegisterStageComponents();

}  // namespace tavlin
