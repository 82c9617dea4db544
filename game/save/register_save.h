#pragma once

namespace tavlin {

// Registers the save folder's components (ids, reference table, save markers).
void RegisterSaveComponents();

}  // namespace tavlin
