#pragma once
// Which child: the boy or the girl (CharacterControler::CharacterType).
namespace tavlin {

enum class CharacterType : int { boy = 0, girl = 1 };

}  // namespace tavlin
