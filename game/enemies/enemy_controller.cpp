#include "game/enemies/enemy_controller.h"

namespace tavlin {

bool EnemyController::isGoingRight() const { return transform()->localScale().x > 0; }

void EnemyController::Flip() {
    engine::Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
}

void EnemyController::Awake() {
    if (!stateMachine) stateMachine = std::make_unique<StateMachine<EnemyController>>(*this, nullptr);
}

}  // namespace tavlin
