#pragma once
// CameraSwitching: hands the leading follow camera to a child. For now the child's own follow
// camera becomes the leading one when it has one; `target` is the child it leads on.
#include "engine/object/ref.h"

namespace tavlin {

class CharacterControler;

class CameraSwitching {
public:
    static inline engine::Ref<CharacterControler> target;
    static void SwitchCameraToCharacter(CharacterControler* child);
};

}  // namespace tavlin
