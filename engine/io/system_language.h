#pragma once
// The system language as the game's language number, from the POSIX locale.
#include <string_view>

namespace engine {

// zh 6 (zh_CN/zh_SG 40, zh_TW/zh_HK/zh_MO 41), cs 7, en 10, fr 14, de 15, he 17, hu 18,
// it 21, ja 22, ko 23, pl 27, pt 28, ro 29, ru 30, es 34, tr 37; anything else 42.
inline constexpr int kOtherLanguage = 42;

// From the first set of LC_ALL, LC_MESSAGES and LANG.
int GetSystemLanguage();
// From a locale name such as "de_DE.UTF-8" or "zh_TW".
int GetSystemLanguage(std::string_view locale);

}  // namespace engine
