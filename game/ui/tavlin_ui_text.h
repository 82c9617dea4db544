#pragma once
// TavlinUIText: a text that shows a translation key. The game ships no translation tables yet,
// so the key is shown as it is.
#include <string_view>

#include "engine/ui/text.h"

namespace tavlin::TavlinUIText {

inline void SetText(engine::Text& text, std::string_view key) { text.SetText(std::string(key)); }

}  // namespace tavlin::TavlinUIText
