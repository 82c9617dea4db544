#pragma once
// SpriteCanvasPicker: which key picture a prompt shows and which inline glyph set texts use,
// for the device in use (touch, a PS-family pad, or else the Xbox pictures). It sits among the
// root's children; the first one registers and a later one removes itself.
#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/font_asset.h"
#include "game/input/sprite_set.h"

namespace tavlin {

class SpriteCanvasPicker : public engine::Behaviour {
public:
    using GlyphsPtr = std::shared_ptr<engine::SpriteGlyphAsset>;

    SpriteSet xBoxSet;
    KeyboardSpriteSet keyboardSet;
    SpriteSet ps4Set;
    SpriteSet mobileSet;
    GlyphsPtr keyboardTextSprites;
    GlyphsPtr xboxTextSprites;
    GlyphsPtr ps4TextSprites;
    GlyphsPtr mobileTextSprites;

    static SpriteCanvasPicker* spriteCanvasPicker() { return instance_.get(); }

    // The picture of a prompt kind on the device in use; the Xbox set while there is no root
    // or input manager yet.
    SpritePtr GetSprite(GameKeySprites kind) const;
    // The glyph set for key pictures inside texts; the Xbox glyphs while there is no root or
    // input manager yet.
    GlyphsPtr GetTextSpriteAsset() const;

    template <class V> void Fields(V& v) {
        v("xBoxSet", xBoxSet);
        v("keyboardSet", keyboardSet);
        v("ps4Set", ps4Set);
        v("mobileSet", mobileSet);
        v("keyboardTextSprites", keyboardTextSprites);
        v("xboxTextSprites", xboxTextSprites);
        v("ps4TextSprites", ps4TextSprites);
        v("mobileTextSprites", mobileTextSprites);
    }

    void Awake() override;
    void OnEnable() override;

private:
    enum class Device { Xbox, PS, Touch };
    static Device DeviceInUse();

    static inline engine::Ref<SpriteCanvasPicker> instance_;
};

}  // namespace tavlin
