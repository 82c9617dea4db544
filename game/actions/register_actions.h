#pragma once

namespace tavlin {

// The scripted action families, by their saved names.
void RegisterActionComponents();

}  // namespace tavlin
