#pragma once

namespace tavlin {

// The scripted action families, by their saved names.
void RegisterActionComponents();
// The button, handle, wheel and lever actions (called by the above, last).
void RegisterButtonActionComponents();
// The camera, fade, screen, enemy, dog, bystander and drone actions (called by the above, after
// the button actions).
void RegisterScreenAndEnemyActionComponents();
// The key waits, platform stops, wheel stands, swing and mechanism commands (called last).
void RegisterInteractionActionComponents();

}  // namespace tavlin
