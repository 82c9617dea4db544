#pragma once

namespace tavlin {

// Registers the enemy folder's components and its enemy and drone states.
void RegisterEnemyComponents();

}  // namespace tavlin
