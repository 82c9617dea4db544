#pragma once
// LocaleFontPicker: the font and outline width of the language in play. The first one keeps its
// object across scene changes; a later one destroys its whole object.
#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/font_asset.h"
#include "game/text/languages.h"

namespace tavlin {

class LocaleFontPicker : public engine::Behaviour {
public:
    using FontPtr = std::shared_ptr<engine::FontAsset>;
    static constexpr float EUROPEAN_OUTLINE = Languages::EUROPEAN_OUTLINE;
    static constexpr float ASIAN_OUTLINE = Languages::ASIAN_OUTLINE;

    FontPtr chineseAsset;
    FontPtr japaneseAsset;
    FontPtr koreanAsset;
    FontPtr europeanAsset;
    FontPtr russianAsset;
    FontPtr turkishAsset;

    template <class V> void Fields(V& v) {
        v("chineseAsset", chineseAsset);
        v("japaneseAsset", japaneseAsset);
        v("koreanAsset", koreanAsset);
        v("europeanAsset", europeanAsset);
        v("russianAsset", russianAsset);
        v("turkishAsset", turkishAsset);
    }

    static LocaleFontPicker* instance() { return instance_.get(); }

    // By the language in play; the European font and 0.25 without a language manager.
    FontPtr PickFont() const;
    static float GetOutline();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LocaleFontPicker> instance_;
};

}  // namespace tavlin
