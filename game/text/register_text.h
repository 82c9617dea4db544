#pragma once
namespace tavlin {
// The languages, the font picker and the translated text components.
void RegisterTextComponents();
}  // namespace tavlin
