#pragma once
// Authored key-picture sets: `SpriteSet`, one picture per prompt kind (a pad family, or the
// touch buttons), and `KeyboardSpriteSet`, pictures by key code, so the keyboard prompt follows
// the player's bindings.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "game/input/game_key_sprites.h"
#include "game/input/key_binding.h"

namespace tavlin {

using SpritePtr = std::shared_ptr<engine::Sprite>;

struct SpriteSet {
    SpritePtr None, Up, Down, Left, Right, Aim, ChangeMove, Action, Exchange, Steal, Switch, SpecialAction, Back,
        Start, Cancel, TransportUp, TransportDown, TransportLeft, TransportRight, AnyMovement, light, hold;

    // The picture of the kind; none for a value outside the kinds.
    SpritePtr GetSprite(GameKeySprites kind) const;

    template <class V> void Fields(V& v) {
        v("None", None); v("Up", Up); v("Down", Down); v("Left", Left); v("Right", Right); v("Aim", Aim);
        v("ChangeMove", ChangeMove); v("Action", Action); v("Exchange", Exchange); v("Steal", Steal);
        v("Switch", Switch); v("SpecialAction", SpecialAction); v("Back", Back); v("Start", Start);
        v("Cancel", Cancel); v("TransportUp", TransportUp); v("TransportDown", TransportDown);
        v("TransportLeft", TransportLeft); v("TransportRight", TransportRight); v("AnyMovement", AnyMovement);
        v("light", light); v("hold", hold);
    }
};

struct KeyCodeSpriteTouple {
    int key = 0;
    SpritePtr value;

    template <class V> void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
};

class KeyboardSpriteSet {
public:
    SpritePtr TransportUp, TransportDown, TransportLeft, TransportRight, AnyMovement, None;
    std::vector<KeyCodeSpriteTouple> sprites;

    // Rebuilds the key-code map from `sprites` (the set's owner calls it when enabled): of
    // several pairs for one key code the last one wins.
    void OnEnable();

    // The picture of a key code, or none.
    SpritePtr GetSprite(int keyCode) const;
    // The picture of a prompt kind: for the kinds of game keys, the picture of the key code the
    // table binds to that game key; the transport kinds and AnyMovement their own; None the
    // None picture; Light and Hold none.
    SpritePtr GetSprite(GameKeySprites kind, const KeyboardBindings* table) const;
    // The same with the bindings of the root's input manager.
    SpritePtr GetSprite(GameKeySprites kind) const;
    static GameKeyTypes GetKeyByGameKeySprite(GameKeySprites kind) { return tavlin::GetKeyByGameKeySprite(kind); }

    template <class V> void Fields(V& v) {
        v("TransportUp", TransportUp); v("TransportDown", TransportDown); v("TransportLeft", TransportLeft);
        v("TransportRight", TransportRight); v("AnyMovement", AnyMovement); v("None", None);
        v("sprites", sprites);
    }

private:
    std::unordered_map<int, SpritePtr> byKeyCode_;
};

}  // namespace tavlin
