#pragma once
// The aimed throw speeds of the slingshot and the fishing rod: the stick changes them over the
// frame, and a change is taken only while the speed stays strictly inside its bounds (the
// horizontal one above 0, the vertical one above 1).
#include <cmath>

#include "engine/math/vector2.h"

namespace tavlin {

struct AimSpeeds {
    float movingSpeedX = 0, movingSpeedY = 0;  // per second at full stick
    float maxCurrentX = 0, maxCurrentY = 0;

    // Stick (x, y) over dt for a child facing f (+1 right).
    void Step(float& velocityX, float& velocityY, engine::Vector2 stick, float f, float dt) const {
        const float x = velocityX + dt * stick.x * f * movingSpeedX;
        if (std::fabs(x) < maxCurrentX && x > 0) velocityX = x;
        const float y = velocityY + stick.y * movingSpeedY * dt;
        if (std::fabs(y) < maxCurrentY && y > 1) velocityY = y;
    }
};

}  // namespace tavlin
