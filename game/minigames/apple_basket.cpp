/*
 * Ties each apple to a stone and counts consecutive apples of the same stone as they enter the
 * basket.
 */
#include "game/minigames/apple_basket.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/mechanisms/stone_beheviour.h"
#include "game/achievements/achievement_manager.h"

namespace tavlin {

void Apple::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (auto* stone = other->gameObject()->GetComponent<StoneBeheviour>()) guidOfBullet = stone->guid;
}

void AppleBasket::AddApple(int stoneId) {
    // Another stone starts the run at 1, not 0, because its apple is already in. With maxNumApples
    // 3, stones 7, 7, 7 count 1, 2, 3 and the third grants; a fourth makes 4 and grants nothing.
    if (stoneId != currentguid) {
        numApples = 1;
        currentguid = stoneId;
        return;
    }
    ++numApples;
    if (numApples != maxNumApples) return;
    if (AchievementManager* manager = AchievementManager::instance()) manager->SetAchievement(acziName, 100);
}

void AppleBasket::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    auto* apple = other->gameObject()->GetComponent<Apple>();
    if (!apple) return;
    engine::Log::Error("Apple fell into basket");
    AddApple(apple->guidOfBullet);
}

void AppleBasket::RestoreFromSave(const std::string&) {
    numApples = 0;
    currentguid = 0;
}

}  // namespace tavlin
