#include "game/camera/camera_switching.h"

#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void CameraSwitching::SwitchCameraToCharacter(CharacterControler* child) {
    if (!child) return;
    target = child;
    if (child->camera2D) Pelvorn::currentCamera = child->camera2D;
}

}  // namespace tavlin
