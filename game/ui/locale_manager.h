#pragma once
// LocaleManager: the current language. So far only its number (the engine's system-language
// numbering), which picks the subtitle folder of the movies.
namespace tavlin {

class LocaleManager {
public:
    static constexpr int kEnglish = 10;
    // Read and written by the options screen; English until then.
    static inline int localeName = kEnglish;
};

}  // namespace tavlin
