/*
 * Keeps the shared marker list free of repeats on Awake and of destroyed markers on OnDestroy.
 */
#include "game/save/save_game_object.h"

#include <algorithm>

namespace tavlin {

void SaveGameObject::Awake() {
    if (std::find(allSaves_.begin(), allSaves_.end(), this) == allSaves_.end()) allSaves_.push_back(this);
}

void SaveGameObject::OnDestroy() { std::erase(allSaves_, this); }

}  // namespace tavlin
