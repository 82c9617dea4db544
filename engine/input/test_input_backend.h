#pragma once
// A backend that tests drive directly: they set what is held, then step Input::Update.
#include <string>

#include "engine/input/input_backend.h"

namespace engine {

class TestInputBackend : public InputBackend {
public:
    void Poll(InputFrame& frame) override;

    void SetKey(int key, bool held);
    void SetKey(KeyCode key, bool held) { SetKey(ToInt(key), held); }
    void SetMouseButton(int button, bool held);
    void SetPointer(Vector2 position) {
        state_.hasPointer = true;
        state_.pointer = position;
    }
    void RemovePointer() { state_.hasPointer = false; }
    void SetScroll(Vector2 scroll) { state_.scroll = scroll; }

    // Pads by slot (0-based). Without a kind, the kind is guessed from the name.
    void ConnectPad(int slot, std::string name, PadKind kind = PadKind::None);
    void DisconnectPad(int slot);
    void SetPadButton(int slot, int button, bool held);
    void SetPadAxis(int slot, int axis, float value);

    // Fingers by id; a lifted finger is simply removed.
    void AddTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void RemoveTouch(int fingerId);
    void CancelTouch(int fingerId);  // reported as canceled next poll, then gone

    // Releases everything; pads leave, the pointer stays where it is.
    void ReleaseAll() { state_.Release(); }
    InputFrame& state() { return state_; }

private:
    PadFrame* Pad(int slot);
    TouchPoint* FindTouch(int fingerId);

    InputFrame state_;
};

}  // namespace engine
