/*
 * Resolves prompt kinds to pictures. SpriteSet maps each kind straight to a field, whereas
 * KeyboardSpriteSet goes from kind to game key, to bound key code, to picture. That last step
 * reads byKeyCode_, so OnEnable must run after sprites is filled or changed.
 */
#include "game/input/sprite_set.h"

#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"

namespace tavlin {

SpritePtr SpriteSet::GetSprite(GameKeySprites kind) const {
    using S = GameKeySprites;
    switch (kind) {
        case S::None: return None;
        case S::Up: return Up;
        case S::Down: return Down;
        case S::Left: return Left;
        case S::Right: return Right;
        case S::Aim: return Aim;
        case S::ChangeMove: return ChangeMove;
        case S::Action: return Action;
        case S::Exchange: return Exchange;
        case S::Steal: return Steal;
        case S::Switch: return Switch;
        case S::SpecialAction: return SpecialAction;
        case S::Back: return Back;
        case S::Start: return Start;
        case S::Cancel: return Cancel;
        case S::TransportUp: return TransportUp;
        case S::TransportDown: return TransportDown;
        case S::TransportLeft: return TransportLeft;
        case S::TransportRight: return TransportRight;
        case S::AnyMovement: return AnyMovement;
        case S::Light: return light;
        case S::Hold: return hold;
    }
    return nullptr;
}

void KeyboardSpriteSet::OnEnable() {
    byKeyCode_.clear();
    // Walking backwards with try_emplace, which never overwrites, lets the later pair win: for
    // (32, A) then (32, B), B is stored first and A is ignored.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) byKeyCode_.try_emplace(it->key, it->value);
}

SpritePtr KeyboardSpriteSet::GetSprite(int keyCode) const {
    auto it = byKeyCode_.find(keyCode);
    return it == byKeyCode_.end() ? nullptr : it->second;
}

SpritePtr KeyboardSpriteSet::GetSprite(GameKeySprites kind, const KeyboardBindings* table) const {
    using S = GameKeySprites;
    switch (kind) {
        case S::None: return None;
        case S::TransportUp: return TransportUp;
        case S::TransportDown: return TransportDown;
        case S::TransportLeft: return TransportLeft;
        case S::TransportRight: return TransportRight;
        case S::AnyMovement: return AnyMovement;
        // The kinds above have fixed pictures and return without a table; the rest need a binding.
        default: break;
    }
    GameKeyTypes key = GetKeyByGameKeySprite(kind);
    // Stops before the lookup when the kind has no game key or there are no bindings; an unbound
    // key likewise ends in null below.
    if (key == GameKeyTypes::None || !table) return nullptr;
    auto code = table->Get(key);
    return code ? GetSprite(*code) : nullptr;
}

SpritePtr KeyboardSpriteSet::GetSprite(GameKeySprites kind) const {
    InputManager* input = ReadinessGate::inputManager();
    InputKeyData* keys = input ? input->inputKeyData() : nullptr;
    // Passes a borrowed pointer to the bindings, or null if the manager, its key data or the
    // bindings are absent; fixed pictures still resolve then.
    return GetSprite(kind, keys && keys->keyBoardBindings ? &*keys->keyBoardBindings : nullptr);
}

}  // namespace tavlin
