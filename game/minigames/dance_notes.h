#pragma once
// The dance's notes: a note template and the note pictures of one input device. Named so that
// the dance tutorial action can hold them; the dance minigame fills them.
#include "engine/object/behaviour.h"

namespace tavlin {

class Note : public engine::Behaviour {};

class NoteSpritesCollection : public engine::Behaviour {};

}  // namespace tavlin
