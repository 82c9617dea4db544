/*
 * Holds one InputFrame that tests edit through the setters and that Poll hands out as a whole.
 * What is set stays set from poll to poll, scroll included, until a test changes it; canceled
 * touches are the exception and last one poll. Setters that take a key, button, slot or axis
 * number drop one that is out of range.
 */
#include "engine/input/test_input_backend.h"

#include "engine/core/log.h"

namespace engine {

// The copy is taken before canceled touches are removed, otherwise no frame would show the cancel.
void TestInputBackend::Poll(InputFrame& frame) {
    frame = state_;
    // A canceled touch is reported once; afterwards the finger is gone.
    int kept = 0;
    for (int i = 0; i < state_.touchCount; ++i)
        if (!state_.touches[i].canceled) state_.touches[kept++] = state_.touches[i];
    state_.touchCount = kept;
}

void TestInputBackend::SetKey(int key, bool held) {
    if (key <= 0 || key >= kFirstMouseKey) {
        Log::Error("TestInputBackend.SetKey: " + std::to_string(key) + " is not a keyboard key");
        return;
    }
    state_.keys.set(static_cast<size_t>(key), held);
}

void TestInputBackend::SetMouseButton(int button, bool held) {
    if (button >= 0 && button < kMouseButtonCount) state_.mouseButtons.set(static_cast<size_t>(button), held);
}

PadFrame* TestInputBackend::Pad(int slot) {
    if (slot < 0 || slot >= kMaxPads) {
        Log::Error("TestInputBackend: no pad slot " + std::to_string(slot));
        return nullptr;
    }
    return &state_.pads[slot];
}

void TestInputBackend::ConnectPad(int slot, std::string name, PadKind kind) {
    if (PadFrame* pad = Pad(slot)) {
        pad->connected = true;
        // The name must be read here, before it is moved from on the next line.
        pad->kind = kind != PadKind::None ? kind : PadKindFromName(name);
        pad->name = std::move(name);
        // Clears anything set on the slot before it was connected, so call this ahead of
        // SetPadButton and SetPadAxis.
        pad->buttons.reset();
        pad->axes.fill(0);
    }
}

void TestInputBackend::DisconnectPad(int slot) {
    if (PadFrame* pad = Pad(slot)) {
        pad->connected = false;
        pad->kind = PadKind::None;
        pad->buttons.reset();
        pad->axes.fill(0);
    }
}

void TestInputBackend::SetPadButton(int slot, int button, bool held) {
    if (PadFrame* pad = Pad(slot); pad && button >= 0 && button < kPadButtonCount)
        pad->buttons.set(static_cast<size_t>(button), held);
}

void TestInputBackend::SetPadAxis(int slot, int axis, float value) {
    if (PadFrame* pad = Pad(slot); pad && axis >= 0 && axis < kPadAxisCount) pad->axes[axis] = value;
}

TouchPoint* TestInputBackend::FindTouch(int fingerId) {
    for (int i = 0; i < state_.touchCount; ++i)
        if (state_.touches[i].fingerId == fingerId) return &state_.touches[i];
    return nullptr;
}

void TestInputBackend::AddTouch(int fingerId, Vector2 position) {
    // Keeps ids unique: adding a finger that is already down moves it instead of taking a second
    // entry.
    if (FindTouch(fingerId)) {
        MoveTouch(fingerId, position);
        return;
    }
    if (state_.touchCount >= kMaxTouches) {
        Log::Error("TestInputBackend.AddTouch: at most " + std::to_string(kMaxTouches) + " touches");
        return;
    }
    state_.touches[state_.touchCount++] = TouchPoint{fingerId, position, false};
}

void TestInputBackend::MoveTouch(int fingerId, Vector2 position) {
    if (TouchPoint* t = FindTouch(fingerId)) t->position = position;
}

void TestInputBackend::RemoveTouch(int fingerId) {
    int kept = 0;
    // Closes the gap and keeps the order of the others; an unknown id changes nothing.
    for (int i = 0; i < state_.touchCount; ++i)
        if (state_.touches[i].fingerId != fingerId) state_.touches[kept++] = state_.touches[i];
    state_.touchCount = kept;
}

void TestInputBackend::CancelTouch(int fingerId) {
    if (TouchPoint* t = FindTouch(fingerId)) t->canceled = true;
}

}  // namespace engine
