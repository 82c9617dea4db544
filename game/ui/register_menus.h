#pragma once
namespace tavlin {
// The menu canvases, the title screen, the chapter and controls screens and their handlers.
void RegisterMenusComponents();
}  // namespace tavlin
