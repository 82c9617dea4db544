#pragma once
// PelvornPixelPerfectSprite: keeps a sprite on the pixel grid of its camera's pixel-perfect
// extension and sizes it to whole art pixels. It sits on the sprite; its camera is authored.
#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornPixelPerfect;

class PelvornPixelPerfectSprite : public BasePelvorn, public IPostMover {
public:
    static constexpr const char* ExtensionName = "Pixel Perfect Sprite";

    bool IsAMovingObject = false;  // aligned after every camera move, not only at the start
    bool IsAChildSprite = false;   // aligns LocalPosition under its parent instead of its position
    engine::Vector2 LocalPosition;
    int SpriteScale = 0;           // 0 keeps the object's scale; -n means 1/n

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("IsAMovingObject", IsAMovingObject);
        v("IsAChildSprite", IsAChildSprite);
        v("LocalPosition", LocalPosition);
        v("SpriteScale", SpriteScale);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PostMove(float deltaTime) override;
    int PMOrder() const override { return 2000; }

private:
    PelvornPixelPerfect* ActivePixelPerfect() const;
    void Align(const PelvornPixelPerfect& pixelPerfect);
    void Scale(const PelvornPixelPerfect& pixelPerfect);

    engine::Ref<PelvornPixelPerfect> _pixelPerfect;
};

}  // namespace tavlin
