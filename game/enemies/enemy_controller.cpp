#include "game/enemies/enemy_controller.h"

namespace tavlin {

bool EnemyController::isGoingRight() const { return motor ? motor->isGoingRight() : transform()->localScale().x > 0; }

void EnemyController::Flip() {
    if (motor) {
        motor->Flip();
        return;
    }
    engine::Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
}

void EnemyController::Awake() {
    motor = GetComponent<CharacterMotor>();
    if (!stateMachine) stateMachine = std::make_unique<StateMachine<EnemyController>>(*this, nullptr);
}

}  // namespace tavlin
